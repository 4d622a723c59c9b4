/*
 * Gathers a field's distinct non-empty values and whether any row was empty, and turns box text
 * back into a row's value. The keep and remove labels are read from the string table on each call,
 * and box text is compared with them exactly.
 */
#include "core/fileops/ValueChooser.h"

#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/base/Text.h"
#include "core/base/TextHelpers.h"

#include <algorithm>

namespace rh {
namespace {

std::string keepText()
{
    return std::string(loadString(408));
}

std::string removeText()
{
    return std::string(loadString(409));
}

} // namespace

void ValueChooser::collect(std::string_view value)
{
    if (value.empty())
        m_emptySeen = true;
    else
        m_values.emplace(value);
}

void ValueChooser::collectYear(int year)
{
    // -1 becomes the empty string, so it only sets the empty flag.
    collect(year == -1 ? std::string() : format("%d", year));
}

std::vector<std::string> ValueChooser::list() const
{
    if (m_values.empty())
        return {};
    std::vector<std::string> values(m_values.begin(), m_values.end());
    // stable_sort keeps the set's byte order among values that are equal without case, so "ABBA"
    // stays ahead of "abba".
    std::stable_sort(values.begin(), values.end(),
                     [](const std::string& a, const std::string& b) { return compareNoCaseAZ(a, b) < 0; });
    values.insert(values.begin(), keepText());
    return values;
}

std::string ValueChooser::initialText() const
{
    if (m_values.empty())
        return {};
    // A single value shows only when no row was empty: {"Rock"} together with one empty row gives
    // the keep label.
    return m_values.size() == 1 && !m_emptySeen ? *m_values.begin() : keepText();
}

std::string ValueChooser::chosenText(std::string_view box, std::string_view own)
{
    if (box == keepText())
        return std::string(own);
    if (box == removeText())
        return {};
    return std::string(box);
}

int ValueChooser::chosenYear(std::string_view box, int own)
{
    if (box == keepText())
        return own;
    if (box == removeText())
        return -1;
    return leadingNumber(box);
}

} // namespace rh
