/*
 * Reads the lyrics of a record's file and shows them read-only, with a size text in the status
 * pane. Paths go through the resolver from setPathResolver, or are only made native until one is
 * set.
 */
#include "gui/tools/DlgLiedtext.h"

#include "core/audio/TagQueries.h"
#include "core/base/PathText.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int kMargin = 8;
} // namespace

CDlgLiedtext::CDlgLiedtext(QWidget* parent)
    : CModelessMain(parent, Bars {{kSizePane}, false, false}), m_text(new QPlainTextEdit(content()))
{
    setObjectName(QStringLiteral("CDlgLiedtext"));
    setWindowTitle(QString::fromStdString(std::string(rh::loadString(353))));
    m_text->setObjectName(QStringLiteral("ctl1365"));
    m_text->setReadOnly(true);
    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(m_text);
    resize(420, 460);
    // The window starts empty, with no text and no size.
    showRecord(nullptr);
}

void CDlgLiedtext::setPathResolver(std::function<std::string(const std::string&)> resolve)
{
    m_resolve = std::move(resolve);
}

void CDlgLiedtext::showRecord(const CListData* record)
{
    QLabel* pane = this->pane(kSizePane);
    // A null record clears both the text and the pane.
    if (!record) {
        m_text->clear();
        pane->clear();
        return;
    }
    const std::string path = m_resolve ? m_resolve(std::string(record->dateiname())) : rh::nativePath(record->dateiname());
    // A file without lyrics gives an empty text, so the pane reports a size of 0.
    const std::string lyrics = rh::readLyricsText(path).value_or(std::string());
    m_text->setPlainText(QString::fromStdString(lyrics));
    // The size is the byte count of the UTF-8 string, formatted through string 407.
    pane->setText(QString::fromStdString(rh::tr(407, static_cast<int>(lyrics.size()))));
}

QString CDlgLiedtext::sizeText() const
{
    return pane(kSizePane)->text();
}
