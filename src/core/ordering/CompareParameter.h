#pragma once
// The keys of one sort of the displayed rows: up to five columns, each with its direction.
#include <cstdint>

class COMPAREPARAMETER {
public:
    static constexpr int kMaxKeys = 5;

    virtual ~COMPAREPARAMETER() = default;

    // Appends a key (column id, +1 ascending / -1 descending); false when all five are used.
    bool addKey(int column, int direction)
    {
        if (m_nKeyCount >= kMaxKeys || m_nKeyCount < 0)
            return false;
        m_nKeyColumn[m_nKeyCount] = column;
        m_nKeyDirection[m_nKeyCount] = direction;
        ++m_nKeyCount;
        return true;
    }

    // -1, 0 or +1: the sign of key k's direction, of its low 16 bits.
    int directionSign(int k) const
    {
        const auto d = static_cast<int16_t>(m_nKeyDirection[k]);
        return (d > 0) - (d < 0);
    }

    int32_t m_nKeyColumn[kMaxKeys] = {};
    int32_t m_nKeyDirection[kMaxKeys] = {}; // only the sign counts; 0 makes the key compare equal
    int32_t m_nKeyCount = 0;
    int32_t m_nCurrentKey = 0; // the key being compared; 0 between sorts
};
