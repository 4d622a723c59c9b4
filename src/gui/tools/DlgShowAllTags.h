#pragma once
// CDlgShowAllTags, "Alle MP3 Tags": a tool window that shows everything the tag library finds
// in the tag of the current record's MP3 file: the sizes and the frame count above, and a
// list with one row per field of every frame. It follows the record the form shows. Its
// rectangle and the list's column order are kept in section "ShowAllTags".
#include "gui/frame/ModelessMain.h"

#include <array>
#include <functional>
#include <string>

class CListData;
class CNeuListCtrl;
class QLineEdit;

namespace rh {
struct TagDump;
}

class CDlgShowAllTags : public CModelessMain {
    Q_OBJECT
public:
    static constexpr int kColumns = 15;

    explicit CDlgShowAllTags(QWidget* parent = nullptr);
    ~CDlgShowAllTags() override;

    // Turns a record's stored path into the native path to open (directory substitution).
    void setPathResolver(std::function<std::string(const std::string&)> resolve);

    // Empties the window, then shows the tag of the record's file when it is an MP3 record.
    void showRecord(const CListData* record);
    void showDump(const rh::TagDump& dump);

    CNeuListCtrl* list() const { return m_list; }
    // The header field with that control id (1284, 1290 … 1294).
    QLineEdit* headerField(int id) const;

private:
    void clearDump();
    void applyColumnOrder();
    void storeColumnOrder() const;

    std::function<std::string(const std::string&)> m_resolve;
    std::array<QLineEdit*, 6> m_header {};
    CNeuListCtrl* m_list;
};
