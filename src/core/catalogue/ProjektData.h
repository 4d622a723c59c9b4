#pragma once
// The parameters of one project, stored in its project file: the list of directory
// substitutions (old prefix "Alt", new prefix "Neu", active flag "Aktiv"), held as three
// parallel lists.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class CProjektData {
public:
    std::vector<std::string> m_listAlt;
    std::vector<std::string> m_listNeu;
    std::vector<uint8_t> m_listAktiv;

    // Number of entries: the smaller length of the two text lists.
    size_t count() const { return std::min(m_listAlt.size(), m_listNeu.size()); }
    bool isActive(size_t i) const { return i < m_listAktiv.size() && m_listAktiv[i] != 0; }

    void add(std::string alt, std::string neu, bool active)
    {
        m_listAlt.push_back(std::move(alt));
        m_listNeu.push_back(std::move(neu));
        m_listAktiv.push_back(active ? 1 : 0);
    }
    void clear()
    {
        m_listAlt.clear();
        m_listNeu.clear();
        m_listAktiv.clear();
    }
    void copyFrom(const CProjektData& other) { *this = other; }

    bool operator==(const CProjektData&) const = default;
};
