#pragma once
// CDlgBildfenster, "Bildfenster": a resizable tool window that shows one picture of the
// current row as large as it fits. Right and left step through the file's pictures (wrapping
// round), down and up move the list's selection; the status panes tell the picture's
// description, dimensions, type and size. Its rectangle is kept in section "Bildfenster".
#include "gui/form/ShownPicture.h"
#include "gui/frame/ModelessMain.h"

#include <functional>
#include <string>

class CListData;

// What the window needs of the main window.
struct PictureWindowContext {
    // A record's stored path → the native path to open (directory substitution).
    std::function<std::string(const std::string&)> resolve;
    // The record of the only marked row; nullptr unless exactly one row is marked.
    std::function<const CListData*()> singleMarkedRecord;
    // Moves the selection one row by `step` (clamped to the list) and gives the new row's record.
    std::function<const CListData*(int step)> stepRow;
};

class CDlgBildfenster : public CModelessMain {
    Q_OBJECT
public:
    static constexpr int kDescriptionPane = 148;
    static constexpr int kDimensionPane = 147;
    static constexpr int kTypePane = 149;
    static constexpr int kSizePane = 150;

    explicit CDlgBildfenster(PictureWindowContext context, QWidget* parent = nullptr);
    ~CDlgBildfenster() override;

    // "ShowBild": picture `index` of the record's file; nullptr empties the window.
    void showBild(int index, const CListData* record);

    int pictureIndex() const { return m_index; }
    const CListData* record() const { return m_record; }
    const ShownPicture& picture() const { return m_picture; }

    // The keys and menu commands: right/left (+1/-1) through the pictures, down/up through the list.
    void stepPicture(int step);
    void stepRow(int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenu();
    std::string nativePathOf(const CListData& record) const;

    PictureWindowContext m_context;
    int m_index = 0;
    const CListData* m_record = nullptr;
    ShownPicture m_picture;
    QWidget* m_canvas;
};
