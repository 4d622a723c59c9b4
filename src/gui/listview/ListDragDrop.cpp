#include "gui/listview/ListDragDrop.h"

#include "core/app/ParameterPages.h"
#include "core/catalogue/SettingsFile.h"
#include "core/document/DragFormats.h"
#include "core/document/RillenhofDoc.h"
#include "gui/frame/WaitCursor.h"
#include "gui/listview/MyListView.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

#include <algorithm>

namespace rh {
namespace {

QString formatName(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Renders its formats on request, from the rows selected at that moment.
class RowDragData : public QMimeData {
public:
    RowDragData(CMyListView& view, CRillenhofDoc& doc) : m_view(&view), m_doc(doc) {}

    QStringList formats() const override
    {
        return {formatName(kRecordStreamFormat), formatName(kUriListFormat)};
    }

    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }
    const CMyListView* source() const { return m_view; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override
    {
        if (!m_view)
            return {};
        std::vector<int> rows = m_view->selectedRows();
        std::sort(rows.begin(), rows.end());
        if (mimeType == formatName(kRecordStreamFormat))
            return QByteArray::fromStdString(m_doc.recordStreamOf(rows));
        if (mimeType == formatName(kUriListFormat))
            return QByteArray::fromStdString(fileUriList(m_doc.filePathsOf(rows)));
        return {};
    }

private:
    QPointer<CMyListView> m_view;
    CRillenhofDoc& m_doc;
};

} // namespace

ListDragDrop::ListDragDrop(CMyListView& view, CRillenhofDoc& doc)
    : QObject(&view), m_view(view), m_doc(doc)
{
}

QMimeData* ListDragDrop::makeDragData()
{
    return new RowDragData(m_view, m_doc);
}

void ListDragDrop::startDrag()
{
    if (m_view.selectedCount() == 0)
        return;
    auto* drag = new QDrag(&m_view);
    drag->setMimeData(makeDragData());
    m_dragSource = true;
    // Copy is the only action offered, so no key (Alt, Shift) turns the drag into a move:
    // a file manager must never take the user's files away from their folder.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    m_dragSource = false;
}

bool ListDragDrop::accepts(const QMimeData* data) const
{
    // Rows of this very list: refused while the drag runs, and for its data in any case.
    const auto* own = dynamic_cast<const RowDragData*>(data);
    if (m_dragSource || !data || (own && own->source() == &m_view))
        return false;
    return (data->hasFormat(formatName(kRecordStreamFormat)) || data->hasFormat(formatName(kUriListFormat)));
}

void ListDragDrop::dragOver(QDragMoveEvent* event) const
{
    if (!accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ListDragDrop::drop(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!accepts(data)) {
        event->ignore();
        return;
    }
    const bool stream = data->hasFormat(formatName(kRecordStreamFormat));
    const Kind kind = stream ? Kind::RecordStream : Kind::Files;
    const QByteArray bytes = data->data(formatName(stream ? kRecordStreamFormat : kUriListFormat));
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Read in once the drag-and-drop loop has returned and the sender is free again.
    QMetaObject::invokeMethod(this, [this, kind, bytes] { complete(kind, bytes); }, Qt::QueuedConnection);
}

void ListDragDrop::complete(Kind kind, const QByteArray& bytes)
{
    CMyWaitCursor wait;
    if (kind == Kind::RecordStream) {
        m_doc.importRecordStream(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    } else {
        const std::string list(bytes.constData(), static_cast<size_t>(bytes.size()));
        // Dropped folders are searched for the types of "Globale Parameter > Allgemein".
        m_doc.addDroppedFiles(pathsFromUriList(list), GeneralPage::read(settings()).fileTypes());
    }
    // The user goes on in the list the rows went into.
    m_view.activateWindow();
    m_view.setFocus(Qt::OtherFocusReason);
    emit dropCompleted();
}

} // namespace rh
