/*
 * Builds the JSON text in one string as calls arrive. Each value first goes through beforeValue,
 * which adds the comma and, inside an array, a line break indented by nesting depth; objects stay
 * on one line. A stack of levels records, for each open bracket, whether it is an array and
 * whether it holds a value yet, and key sets a flag so the value after it gets no separator.
 */
#include "cli/JsonWriter.h"

#include "cli/Command.h"
#include "core/base/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rhcli {

void JsonWriter::beforeValue()
{
    // The key already wrote the comma and ": ", so its value adds nothing.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // A top-level value has no neighbours.
    if (m_levels.empty())
        return;
    Level& level = m_levels.back();
    if (!level.empty)
        m_out += ',';
    level.empty = false;
    if (level.array) {
        m_out += '\n';
        // Two spaces per open level: an element of an array inside an object gets four.
        m_out.append(m_levels.size() * 2, ' ');
    }
}

void JsonWriter::open(char bracket, bool array)
{
    beforeValue();
    m_out += bracket;
    m_levels.push_back({array});
}

void JsonWriter::close(char bracket)
{
    // A non-empty array closes on its own line at the parent's indent; an empty one stays "[]".
    const Level level = m_levels.back();
    m_levels.pop_back();
    if (level.array && !level.empty) {
        m_out += '\n';
        m_out.append(m_levels.size() * 2, ' ');
    }
    m_out += bracket;
}

JsonWriter& JsonWriter::beginObject()
{
    open('{', false);
    return *this;
}

JsonWriter& JsonWriter::endObject()
{
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray()
{
    open('[', true);
    return *this;
}

JsonWriter& JsonWriter::endArray()
{
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name)
{
    beforeValue();
    // Separates keys after a comma with a space, giving {"a": 1, "b": 2}, but not after the
    // opening brace.
    if (!m_levels.back().array && m_out.back() != '{')
        m_out += ' ';
    rh::appendJsonString(m_out, name);
    m_out += ": ";
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::text(std::string_view value)
{
    beforeValue();
    rh::appendJsonString(m_out, value);
    return *this;
}

JsonWriter& JsonWriter::path(std::string_view value)
{
    beforeValue();
    rh::appendJsonPath(m_out, value);
    return *this;
}

JsonWriter& JsonWriter::number(int64_t value)
{
    beforeValue();
    m_out += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::number(double value)
{
    beforeValue();
    // NaN also becomes null.
    if (!std::isfinite(value)) { // JSON has no infinity
        m_out += "null";
        return *this;
    }
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::optionalNumber(std::optional<int64_t> value)
{
    return value ? number(*value) : null();
}

JsonWriter& JsonWriter::boolean(bool value)
{
    beforeValue();
    m_out += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null()
{
    beforeValue();
    m_out += "null";
    return *this;
}

int JsonWriter::print() const
{
    std::fwrite(m_out.data(), 1, m_out.size(), stdout);
    std::fputc('\n', stdout);
    // A failed flush makes print return fail's exit code and message.
    return std::fflush(stdout) == 0 ? 0 : fail("Die Ausgabe konnte nicht geschrieben werden.");
}

} // namespace rhcli
