#pragma once
// The list as drag source and drop target. Dragged rows offer their records as the record
// stream and their files as a URI list, both built only when a receiver asks for them. A
// drag only ever copies: whatever the receiver does, the rows stay and no file is moved.
// Dropped onto the list, a record stream from another instance is merged, and files,
// folders and project files are read in; rows dragged from this very list are refused.
#include <QByteArray>
#include <QObject>

class QDragMoveEvent;
class QDropEvent;
class QMimeData;

namespace rh {

class CMyListView;
class CRillenhofDoc;

class ListDragDrop : public QObject {
    Q_OBJECT
public:
    ListDragDrop(CMyListView& view, CRillenhofDoc& doc);

    // Drags the selected rows; returns when the drag has ended.
    void startDrag();
    // The data of a drag of the rows selected when a receiver asks (owned by the caller).
    QMimeData* makeDragData();
    bool isDragSource() const { return m_dragSource; }

    // The view's drop handlers: entering and moving over the view, dropping.
    void dragOver(QDragMoveEvent* event) const;
    void drop(QDropEvent* event);

signals:
    // After a drop was read in.
    void dropCompleted();

private:
    enum class Kind { RecordStream, Files };
    bool accepts(const QMimeData* data) const;
    void complete(Kind kind, const QByteArray& bytes);

    CMyListView& m_view;
    CRillenhofDoc& m_doc;
    bool m_dragSource = false;
};

} // namespace rh
