#pragma once
// Records for tests of the bulk operations, owned here and handed out as the row pointers the
// operations take.
#include "core/catalogue/ListData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rhtest {

class RecordRows {
public:
    CListData* add(const std::string& path, std::string_view artist, std::string_view title, std::string_view album = {},
                   int year = -1)
    {
        auto r = std::make_unique<CListData>(path);
        r->setInterpret(artist);
        r->setTitel(title);
        r->setAlbum(album);
        r->m_nJahr = year;
        m_rows.push_back(r.get());
        m_owned.push_back(std::move(r));
        return m_rows.back();
    }
    const std::vector<CListData*>& rows() const { return m_rows; }

private:
    std::vector<std::unique_ptr<CListData>> m_owned;
    std::vector<CListData*> m_rows;
};

} // namespace rhtest
