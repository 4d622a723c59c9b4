#include "core/ordering/RowSortKeys.h"

#include "core/base/Text.h"

#include <algorithm>

namespace rh {

RowSortKeys::RowSortKeys(std::span<CListData* const> rows, const COMPAREPARAMETER& param)
{
    const int count = std::min<int>(param.m_nKeyCount, COMPAREPARAMETER::kMaxKeys);
    for (int k = std::max<int>(param.m_nCurrentKey, 0); k < count; ++k) {
        const ColumnSortRule& rule = columnSortRule(param.m_nKeyColumn[k]);
        Key& key = m_keys.emplace_back();
        key.kind = rule.kind;
        key.direction = param.directionSign(k);
        switch (rule.kind) {
        case SortKind::Text: {
            key.texts.reserve(rows.size());
            std::string scratch;
            for (const CListData* r : rows)
                key.texts.push_back(sortKeyNoCaseAZ(rule.text(*r, scratch)));
            break;
        }
        case SortKind::Number:
            key.numbers.reserve(rows.size());
            for (const CListData* r : rows)
                key.numbers.push_back(rule.number(*r));
            break;
        case SortKind::Date:
            key.dates.reserve(rows.size());
            for (const CListData* r : rows)
                key.dates.push_back(rule.date(*r));
            break;
        case SortKind::None: break;
        }
    }
}

} // namespace rh
