#pragma once
// A traced scope: sends "CSignal (name)" when made and, when it goes, the same text with the
// time it lasted ("CSignal (name) [12,345 ms]"). Made through CMySignal, which makes one only
// while tracing is on.
#include <cstdint>
#include <string>
#include <string_view>

class CSignal {
public:
    CSignal(std::string_view name, std::string_view sourceFile, int line);
    ~CSignal();
    CSignal(const CSignal&) = delete;
    CSignal& operator=(const CSignal&) = delete;

    // Whether the entry line went out (tracing on and a viewer or remote computer there).
    bool entrySent() const { return m_entrySent; }

private:
    std::string m_text;
    std::string m_sourceFile;
    bool m_entrySent = false;
    int64_t m_startNs = 0;
};
