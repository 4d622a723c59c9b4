/*
 * Lays out kSlots picture controls in one row, each at a fixed size with a caption label under it.
 * showRecord reads the picture-display setting on every call and gives each slot either the record
 * or nullptr. It then copies each slot's picture caption into its label. A double click on any
 * slot is forwarded as pictureWindowRequested with that slot's index.
 */
#include "gui/form/PictureSlots.h"

#include "core/app/FormFields.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "gui/form/MyBildControl.h"

#include <QGridLayout>
#include <QLabel>

CPictureSlots::CPictureSlots(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(1);
    QFont captionFont = font();
    // pointSizeF is -1 for a font sized in pixels, so only a point-sized font is scaled down.
    if (captionFont.pointSizeF() > 0)
        captionFont.setPointSizeF(captionFont.pointSizeF() * 0.85);
    for (int i = 0; i < kSlots; ++i) {
        auto* slot = new CMyBildControl(i, this);
        slot->setObjectName(QStringLiteral("ctl%1").arg(rh::form::kPictureSlots[i]));
        slot->setFixedSize(kSlotSize, kSlotSize);
        connect(slot, &CMyBildControl::doubleClicked, this, &CPictureSlots::pictureWindowRequested);
        // "%d*%d   %0.2f KB" breaks after the dimensions to stay within the slot's width.
        auto* size = new QLabel(this);
        size->setObjectName(QStringLiteral("ctl%1").arg(rh::form::kPictureSizeTexts[i]));
        size->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        size->setFont(captionFont);
        size->setWordWrap(true);
        size->setFixedWidth(kSlotSize);
        grid->addWidget(slot, 0, i);
        grid->addWidget(size, 1, i);
        m_slots[static_cast<size_t>(i)] = slot;
        m_sizeTexts[static_cast<size_t>(i)] = size;
    }
    // The empty third row takes the extra height, keeping slots and captions at the top.
    grid->setRowStretch(2, 1);
}

void CPictureSlots::setPathResolver(const std::function<std::string(const std::string&)>& resolve)
{
    // Each slot receives its own copy of the resolver.
    for (CMyBildControl* slot : m_slots)
        slot->setPathResolver(resolve);
}

void CPictureSlots::showRecord(const CListData* record)
{
    // When the setting is zero, every slot is emptied even though a record is given.
    const bool shown = rh::settings().get(rh::key::kAllgemeinBildanzeige) != 0;
    for (int i = 0; i < kSlots; ++i) {
        CMyBildControl* slot = pictureSlot(i);
        slot->showBild(i, shown ? record : nullptr);
        sizeText(i)->setText(slot->picture().caption());
    }
}
