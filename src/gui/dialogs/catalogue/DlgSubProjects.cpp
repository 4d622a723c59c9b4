#include "gui/dialogs/catalogue/DlgSubProjects.h"

#include "core/base/StringTable.h"
#include "core/base/Text.h"
#include "gui/widgets/MyStaticTitel.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kTitleFrame = 2 * 3 + 4; // the panel's frame and inner margin, with a little air
constexpr int kMinimumWidth = 320;
constexpr int kMaximumWidth = 900;
} // namespace

CDlgSubProjects::CDlgSubProjects(const std::string& title, const std::vector<std::string>& names,
                                 const std::string& directory, QWidget* parent)
    : CBasisDialog(parent), m_title(new CMyStaticTitel(this)), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("CDlgSubProjects"));
    setWindowTitle(QStringLiteral("Speichern von Teilprojekten"));
    m_title->setText(QString::fromStdString(rh::tr(424, title, static_cast<int>(names.size()), directory)));

    // Ordered as the program's string lists are: A to Z without regard to case, else by byte.
    m_names = names;
    std::stable_sort(m_names.begin(), m_names.end(),
                     [](const std::string& a, const std::string& b) { return rh::compareNoCaseAZ(a, b) < 0; });
    for (const std::string& name : m_names) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);

    auto* yes = new QPushButton(QStringLiteral("Ja"), this);
    auto* no = new QPushButton(QStringLiteral("Nein"), this);
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addWidget(no);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    m_list->setFocus();

    // The lines of the text are broken where the text says; only a line wider than the screen
    // allows is wrapped. The window does not grow by itself for wrapped lines, so the title
    // gets the height it needs at the narrowest width.
    int widest = 0;
    for (const QString& line : m_title->text().split(QLatin1Char('\n')))
        widest = std::max(widest, m_title->fontMetrics().horizontalAdvance(line));
    const QMargins margins = layout->contentsMargins();
    const int titleWidth = std::clamp(widest + kTitleFrame, kMinimumWidth, kMaximumWidth);
    setMinimumWidth(titleWidth + margins.left() + margins.right());
    m_title->setMinimumHeight(m_title->heightForWidth(titleWidth));
    resize(std::max(520, minimumWidth()), 420);
}

std::vector<std::string> CDlgSubProjects::tickedNames() const
{
    std::vector<std::string> ticked;
    if (result() != QDialog::Accepted)
        return ticked;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            ticked.push_back(m_names[static_cast<size_t>(i)]);
    return ticked;
}
