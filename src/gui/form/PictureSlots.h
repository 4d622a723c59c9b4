#pragma once
// The five picture slots of the record form (pictures 0 to 4 of the file), each a framed
// square with its size text below. The slots are small (the form fits a 1280 px wide
// screen); a double click shows the picture large in the picture window.
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class CListData;
class CMyBildControl;
class QLabel;

class CPictureSlots : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlots = 5;
    static constexpr int kSlotSize = 48;

    explicit CPictureSlots(QWidget* parent = nullptr);

    void setPathResolver(const std::function<std::string(const std::string&)>& resolve);

    // The pictures of the record's file, when the setting "Bildanzeige" is on; else (or with
    // nullptr) every slot empty.
    void showRecord(const CListData* record);

    CMyBildControl* pictureSlot(int index) const { return m_slots[static_cast<size_t>(index)]; }
    QLabel* sizeText(int index) const { return m_sizeTexts[static_cast<size_t>(index)]; }

signals:
    // A slot was double-clicked: the picture window on that picture.
    void pictureWindowRequested(int index);

private:
    std::array<CMyBildControl*, kSlots> m_slots {};
    std::array<QLabel*, kSlots> m_sizeTexts {};
};
