/*
 * Shows the tag dump of a record's file: six read-only header fields with the file name and its
 * counts, and one list row per entry of rh::tagDumpRows. showRecord reads a dump only for MP3
 * files or files that formatKindOf recognises, then hands it to showDump. Every show clears first,
 * so an unsupported or unreadable file leaves the window empty. The list's column order and the
 * window rectangle are restored from the settings in the constructor and stored in the destructor.
 */
#include "gui/tools/DlgShowAllTags.h"

#include "core/app/ColumnOrder.h"
#include "core/audio/FormatFiles.h"
#include "core/audio/TagQueries.h"
#include "core/base/PathText.h"
#include "core/base/StringTable.h"
#include "core/base/TextHelpers.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "gui/frame/ToolWindowPlacement.h"
#include "gui/widgets/NeuListCtrl.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 8;
// Column c takes its header from string kFirstHeaderString + c.
constexpr int kFirstHeaderString = 256;
// The header fields: control id and label, in the order of CDlgShowAllTags::m_header.
struct HeaderField {
    int id;
    const char* label;
};
// The order here must match the values in showDump and the slots of m_header.
constexpr HeaderField kHeaderFields[6] = {
    {1284, "Dateiname"},      {1290, "Dateigröße (Byte)"}, {1291, "Tag-Größe (Byte)"},
    {1292, "PrependedBytes"}, {1293, "AppendedBytes"},     {1294, "Anzahl Frames"},
};

QString qText(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

CDlgShowAllTags::CDlgShowAllTags(QWidget* parent)
    : CModelessMain(parent), m_list(new CNeuListCtrl(content()))
{
    setObjectName(QStringLiteral("CDlgShowAllTags"));
    setWindowTitle(QStringLiteral("Alle MP3 Tags"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    for (int i = 0; i < 6; ++i) {
        const HeaderField& f = kHeaderFields[i];
        auto* edit = new QLineEdit(content());
        edit->setObjectName(QStringLiteral("ctl%1").arg(f.id));
        edit->setReadOnly(true);
        auto* label = new QLabel(QString::fromUtf8(f.label), content());
        label->setObjectName(QStringLiteral("label%1").arg(f.id));
        label->setBuddy(edit);
        // The file name takes a line of its own; the five numbers share two rows.
        if (i == 0) {
            grid->addWidget(label, 0, 0);
            grid->addWidget(edit, 0, 1, 1, 5);
        } else {
            // The five numbers fill two rows of three label/edit pairs. For example, i = 3 goes to
            // row 1, column 4, and i = 5 to row 2, column 2; labels take the even columns and
            // edits the odd ones.
            const int row = 1 + (i - 1) / 3;
            const int column = ((i - 1) % 3) * 2;
            grid->addWidget(label, row, column);
            grid->addWidget(edit, row, column + 1);
        }
        // m_header[i] always belongs to kHeaderFields[i].
        m_header[static_cast<size_t>(i)] = edit;
    }
    layout->addLayout(grid);
    layout->addSpacing(6);
    m_list->setObjectName(QStringLiteral("ctl1185"));
    layout->addWidget(m_list, 1);

    QStringList headers;
    for (int c = 0; c < kColumns; ++c)
        headers << qText(rh::loadString(kFirstHeaderString + c));
    m_list->setColumns(headers);
    // Runs after setColumns, so the header already has its kColumns sections.
    applyColumnOrder();
    resize(900, 520);
    rh::restoreWindowRect(this, rh::kTagDumpWindowRectKeys);
    clearDump();
}

CDlgShowAllTags::~CDlgShowAllTags()
{
    rh::storeWindowRect(this, rh::kTagDumpWindowRectKeys);
    storeColumnOrder();
}

void CDlgShowAllTags::setPathResolver(std::function<std::string(const std::string&)> resolve)
{
    m_resolve = std::move(resolve);
}

// Looks the field up by its control id; an unknown id gives nullptr.
QLineEdit* CDlgShowAllTags::headerField(int id) const
{
    for (int i = 0; i < 6; ++i) {
        if (kHeaderFields[i].id == id)
            return m_header[static_cast<size_t>(i)];
    }
    return nullptr;
}

void CDlgShowAllTags::clearDump()
{
    for (QLineEdit* edit : m_header)
        edit->clear();
    m_list->clear();
}

void CDlgShowAllTags::showRecord(const CListData* record)
{
    // Clears first, so an unsupported file or a failed read leaves an empty window.
    clearDump();
    // MP3 tags, and the comments and pictures of FLAC, Ogg Vorbis, Opus and AIFF files.
    if (!record
        || (CListData::dateitypOf(record->dateiname()) != DATEITYP_MP3 && !rh::formatKindOf(record->dateiname())))
        return;
    const std::string stored(record->dateiname());
    const auto dump = rh::readTagDump(m_resolve ? m_resolve(stored) : rh::nativePath(stored));
    if (dump)
        showDump(*dump);
}

void CDlgShowAllTags::showDump(const rh::TagDump& dump)
{
    // Clears again because showDump can also be called directly.
    clearDump();
    const std::string values[6] = {dump.fileName,
                                   rh::numberText(dump.fileSize),
                                   rh::numberText(dump.tagSize),
                                   rh::numberText(dump.prependedBytes),
                                   rh::numberText(dump.appendedBytes),
                                   rh::numberText(dump.frameCount)};
    for (int i = 0; i < 6; ++i) {
        m_header[static_cast<size_t>(i)]->setText(QString::fromStdString(values[i]));
        // Puts the cursor at the start, so a long file name shows its beginning.
        m_header[static_cast<size_t>(i)]->setCursorPosition(0);
    }
    for (const std::vector<std::string>& row : rh::tagDumpRows(dump)) {
        QStringList texts;
        for (const std::string& cell : row)
            texts << QString::fromStdString(cell);
        m_list->addRow(texts);
    }
}

void CDlgShowAllTags::applyColumnOrder()
{
    const auto order = rh::parseColumnOrder(rh::settings().get(rh::key::kShowAllTagsColOrder), kColumns);
    // Without a usable stored order the default column order stays.
    if (!order)
        return;
    QHeaderView* header = m_list->header();
    for (int position = 0; position < kColumns; ++position)
        header->moveSection(header->visualIndex((*order)[static_cast<size_t>(position)]), position);
}

void CDlgShowAllTags::storeColumnOrder() const
{
    std::vector<int> order;
    // Stores the logical index at each visual position, the same form applyColumnOrder reads back.
    for (int position = 0; position < kColumns; ++position)
        order.push_back(m_list->header()->logicalIndex(position));
    rh::settings().set(rh::key::kShowAllTagsColOrder, rh::columnOrderText(order));
}
