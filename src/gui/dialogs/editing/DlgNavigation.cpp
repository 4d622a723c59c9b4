/*
 * Implements a modeless window that works on the list and document of an EditingContext. Its radio
 * actions either set or clear navigation marks on all rows or on the marked rows, or select the
 * rows that carry marks. The step buttons, and F5 to F8 for four of them, let m_cursor step over
 * the displayed rows and mark the row it returns. The count field shows how many displayed rows
 * carry a navigation mark and is recounted after each execute. The marked-row actions are enabled
 * only while rows are selected, and updates follow the list's statusCounts signal.
 */
#include "gui/dialogs/editing/DlgNavigation.h"

#include "core/base/CommandIds.h"
#include "core/base/StringTable.h"
#include "core/document/RillenhofDoc.h"
#include "gui/frame/WaitCursor.h"
#include "gui/listview/MyListView.h"
#include "gui/widgets/BildButton.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using rh::NavigationStep;

namespace {

// One step button: its step, its command and tooltip string, its two images and an optional
// shortcut key.
struct StepButton {
    NavigationStep step;
    int id;       // command and tooltip string
    int normal;   // bitmaps
    int disabled;
    Qt::Key key;  // 0: none
};
constexpr StepButton kSteps[] = {
    {NavigationStep::First, rh::cmd::NavFirst, 190, 224, Qt::Key_F5},
    {NavigationStep::Previous, rh::cmd::NavPrevious, 218, 223, Qt::Key_F6},
    {NavigationStep::Next, rh::cmd::NavNext, 220, 222, Qt::Key_F7},
    {NavigationStep::Last, rh::cmd::NavLast, 219, 221, Qt::Key_F8},
    {NavigationStep::Current, 1319, 226, 225, Qt::Key(0)}, // a button of this window only
};

// Takes the text after the first newline of the string, or the whole string if it has none; for
// example, "A\nB" gives "B".
QString tooltipOf(int id)
{
    const std::string_view text = rh::loadString(id);
    const size_t newline = text.find('\n');
    return QString::fromStdString(std::string(newline == std::string_view::npos ? text : text.substr(newline + 1)));
}

} // namespace

CDlgNavigation::CDlgNavigation(rh::EditingContext context, QWidget* parent)
    : CModelessMain(parent), m_context(std::move(context)),
      m_clearSelection(new QCheckBox(QStringLiteral("Alle Markierungen bei der Navigation entfernen"), this)),
      m_count(new QLineEdit(this)), m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("CDlgNavigation"));
    setWindowTitle(QStringLiteral("Navigation"));
    const char* texts[] = {"Navigationskennzeichen für alle Listeneinträge setzen",
                           "Navigationskennzeichen für alle Listeneinträge entfernen",
                           "Navigationskennzeichen für alle markierten Listeneinträge setzen",
                           "Navigationskennzeichen für alle markierten Listeneinträge entfernen",
                           "Alle Zeilen mit Navigationskennzeichen markieren"};
    auto* actions = new QGroupBox(this);
    auto* actionsLayout = new QVBoxLayout(actions);
    for (size_t i = 0; i < m_actions.size(); ++i) {
        m_actions[i] = new QRadioButton(QString::fromUtf8(texts[i]), actions);
        actionsLayout->addWidget(m_actions[i]);
    }
    auto* run = new QPushButton(QStringLiteral("Ausführen"), this);
    connect(run, &QPushButton::clicked, this, &CDlgNavigation::execute);
    actionsLayout->addWidget(run, 0, Qt::AlignRight);

    auto* steps = new QHBoxLayout;
    for (const StepButton& s : kSteps) {
        auto* button = new CBildButton(this);
        button->setImages(s.normal, s.disabled);
        button->setToolTip(tooltipOf(s.id));
        // The object name is "Navigation" followed by the string id.
        button->setObjectName(QStringLiteral("Navigation%1").arg(s.id));
        // Captures the step by value, so each button keeps its own step.
        connect(button, &QPushButton::clicked, this, [this, step = s.step] { go(step); });
        m_steps[static_cast<size_t>(s.step)] = button;
        steps->addWidget(button);
        if (s.key != Qt::Key(0)) {
            // The keys of the main window's accelerators, here too while the window has the focus.
            auto* shortcut = new QAction(this);
            shortcut->setShortcut(QKeySequence(s.key));
            // With a window shortcut, the key works while this window is the active one.
            shortcut->setShortcutContext(Qt::WindowShortcut);
            connect(shortcut, &QAction::triggered, this, [this, step = s.step] { go(step); });
            addAction(shortcut);
        }
    }
    steps->addStretch(1);

    m_count->setReadOnly(true);
    m_count->setAlignment(Qt::AlignRight);
    m_count->setObjectName(QStringLiteral("Anzahl"));
    auto* refresh = new QPushButton(QStringLiteral("Aktualisieren"), this);
    connect(refresh, &QPushButton::clicked, this, &CDlgNavigation::recount);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Anzahl der Zeilen mit Navigationskennzeichen"), this));
    countRow->addWidget(m_count);
    countRow->addWidget(refresh);

    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(content());
    layout->addWidget(actions);
    layout->addLayout(steps);
    layout->addWidget(m_clearSelection);
    layout->addLayout(countRow);
    layout->addLayout(bottom);

    m_clearSelection->setChecked(true);
    // Starts on the marked-rows action when rows are selected, otherwise on the all-rows action.
    m_actions[m_context.list.selectedCount() > 0 ? SetMarked : SetAll]->setChecked(true);
    // Keeps the enabling of the actions in step with the list's selection.
    connect(&m_context.list, &rh::CMyListView::statusCounts, this, &CDlgNavigation::updateActions);
    updateActions();
    recount();
}

void CDlgNavigation::updateActions()
{
    const bool anySelected = m_context.list.selectedCount() > 0;
    for (Action a : {SetMarked, ClearMarked}) {
        // When nothing is selected, a checked marked-row action falls back to the all-rows action
        // before it is disabled.
        if (!anySelected && m_actions[a]->isChecked())
            m_actions[SetAll]->setChecked(true);
        m_actions[a]->setEnabled(anySelected);
    }
}

void CDlgNavigation::execute()
{
    CMyWaitCursor wait;
    // Selects the rows that carry navigation marks instead of changing any mark.
    if (m_actions[SelectMarked]->isChecked()) {
        m_context.list.SetRowMarks(rh::MARK_NAVIGATION);
    } else {
        // The two set actions turn marks on, and the two clear actions turn them off.
        const bool on = m_actions[SetAll]->isChecked() || m_actions[SetMarked]->isChecked();
        // Passing true limits the rows to the marked ones in scope.
        const std::vector<CListData*> rows =
            m_context.rowsInScope(m_actions[SetMarked]->isChecked() || m_actions[ClearMarked]->isChecked());
        // The marks are stored in the project: a change must be offered for saving.
        if (rh::setNavigationMarks(rows, on) > 0)
            m_context.doc.recordsChanged();
    }
    // Notifies the context after either branch.
    m_context.changed();
    recount();
}

void CDlgNavigation::recount()
{
    // Counts only the rows currently displayed.
    m_count->setText(QString::number(rh::countNavigationMarks(m_context.doc.displayedRows())));
}

void CDlgNavigation::go(NavigationStep step)
{
    const int row = m_cursor.step(step, m_context.doc.displayedRows());
    // A negative row means no row was found, and string 418 is shown instead.
    if (row < 0) {
        m_status->setText(QString::fromStdString(std::string(rh::loadString(418))));
        return;
    }
    // Clears every mark first, so that only the found row remains marked.
    if (m_clearSelection->isChecked())
        m_context.list.SetRowMarks(rh::MARK_NONE);
    m_context.list.SetRowMarks(rh::MARK_SINGLE, row);
    // Clears any earlier "not found" message after a successful step.
    m_status->clear();
}
