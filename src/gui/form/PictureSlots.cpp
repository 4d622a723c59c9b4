#include "gui/form/PictureSlots.h"

#include "core/app/FormFields.h"

#include <QGridLayout>
#include <QLabel>

CPictureSlots::CPictureSlots(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < kSlots; ++i) {
        auto* slot = new QLabel(this);
        slot->setObjectName(QStringLiteral("ctl%1").arg(rh::form::kPictureSlots[i]));
        slot->setFixedSize(kSlotSize, kSlotSize);
        slot->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        slot->setAlignment(Qt::AlignCenter);
        slot->setAutoFillBackground(true);
        slot->setBackgroundRole(QPalette::Button);
        auto* size = new QLabel(this);
        size->setObjectName(QStringLiteral("ctl%1").arg(rh::form::kPictureSizeTexts[i]));
        size->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        size->setMinimumWidth(kSlotSize);
        grid->addWidget(slot, 0, i);
        grid->addWidget(size, 1, i);
        m_slots[static_cast<size_t>(i)] = slot;
        m_sizeTexts[static_cast<size_t>(i)] = size;
    }
    grid->setRowStretch(2, 1);
}
