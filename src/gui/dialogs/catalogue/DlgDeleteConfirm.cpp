/*
 * Builds the delete question and keeps it in step with the files box: each toggle calls showState,
 * which swaps the question text, its colour and icon, and shows or hides the trash box. The label
 * is widened once to fit either text and the layout is fixed-size, so nothing moves while
 * toggling. choice() reads the answer and both boxes after exec().
 */
#include "gui/dialogs/catalogue/DlgDeleteConfirm.h"

#include "core/base/StringTable.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kIconSize = 32;
}

// The customize and title hints, with the close-button flag cleared below, leave a title bar
// without a close button.
CDlgDeleteConfirm::CDlgDeleteConfirm(int count, const QString& projectTitle, bool quickDelete, QWidget* parent)
    : CBasisDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_count(count),
      m_projectTitle(projectTitle),
      m_icon(new QLabel(this)),
      m_text(new QLabel(this)),
      m_deleteFiles(new QCheckBox(QStringLiteral("Audiodateien auch von der Festplatte löschen"), this)),
      m_trash(new QCheckBox(QStringLiteral("In den Papierkorb löschen"), this)),
      m_yes(new QPushButton(QStringLiteral("Ja"), this)),
      m_no(new QPushButton(QStringLiteral("Nein"), this))
{
    setObjectName(QStringLiteral("CDlgDeleteConfirm"));
    setWindowTitle(QStringLiteral("Löschen"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    m_icon->setFixedSize(kIconSize, kIconSize);
    m_icon->setAlignment(Qt::AlignTop);
    m_text->setTextFormat(Qt::PlainText);
    QFont bold = m_text->font();
    bold.setBold(true);
    m_text->setFont(bold);
    // As wide as the wider of its two texts, so the dialog does not change width between them.
    int widest = 0;
    for (const int id : {331, 348}) {
        const QString text = QString::fromStdString(rh::tr(id, count, projectTitle.toStdString()));
        // Flags 0 keep the text's own line breaks, so the measured width is that of its longest
        // line.
        widest = std::max(widest, m_text->fontMetrics().boundingRect(QRect(), 0, text).width());
    }
    m_text->setMinimumWidth(widest);

    // With quickDelete the files box starts ticked; the trash box always starts ticked.
    m_deleteFiles->setChecked(quickDelete);
    m_trash->setChecked(true);
    // The dialog keeps its size when the box comes and goes.
    QSizePolicy keep = m_trash->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_trash->setSizePolicy(keep);
    connect(m_deleteFiles, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_trash->setChecked(true); // ticked again every time the files are to go
        showState();
    });
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(m_icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(m_text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(m_deleteFiles);
    layout->addWidget(m_trash);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes its size from the layout and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QPushButton* def = quickDelete ? m_yes : m_no;
    def->setDefault(true);
    def->setFocus();
    // Applies text, colour, icon and trash visibility for the starting state of the files box.
    showState();
}

void CDlgDeleteConfirm::showState()
{
    const bool files = m_deleteFiles->isChecked();
    m_text->setText(QString::fromStdString(rh::tr(files ? 348 : 331, m_count, m_projectTitle.toStdString())));
    QPalette p = m_text->palette();
    p.setColor(QPalette::WindowText, files ? warningColour() : QColor(Qt::black));
    m_text->setPalette(p);
    const QStyle::StandardPixmap icon = files ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxQuestion;
    m_icon->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(kIconSize, kIconSize));
    // While hidden the trash box keeps its tick, and choice() still reports it.
    m_trash->setVisible(files);
}

rh::DeleteChoice CDlgDeleteConfirm::choice() const
{
    rh::DeleteChoice c;
    // Before exec() has finished, result() is not Accepted, so yes is false.
    c.yes = result() == QDialog::Accepted;
    c.deleteFiles = m_deleteFiles->isChecked();
    c.toTrash = m_trash->isChecked();
    return c;
}
