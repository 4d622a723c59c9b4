#pragma once
// The five picture slots of the record form (pictures 0 to 4 of the file), each a framed
// square with its size text below. The slots stay empty until the pictures are shown there.
#include <QWidget>

#include <array>

class QLabel;

class CPictureSlots : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlots = 5;
    static constexpr int kSlotSize = 96;

    explicit CPictureSlots(QWidget* parent = nullptr);

    QLabel* pictureSlot(int index) const { return m_slots[static_cast<size_t>(index)]; }
    QLabel* sizeText(int index) const { return m_sizeTexts[static_cast<size_t>(index)]; }

private:
    std::array<QLabel*, kSlots> m_slots {};
    std::array<QLabel*, kSlots> m_sizeTexts {};
};
