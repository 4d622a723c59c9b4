#pragma once
// CMyBildControl: one picture slot of the record form. It shows the picture of its index of
// the record's file, fitted and centred on the button-face colour; a double click asks for
// the picture window on that picture.
#include "gui/form/ShownPicture.h"

#include <QFrame>

#include <functional>
#include <string>

class CListData;

class CMyBildControl : public QFrame {
    Q_OBJECT
public:
    explicit CMyBildControl(int index, QWidget* parent = nullptr);

    // Turns a record's stored path into the native path to open (directory substitution).
    void setPathResolver(std::function<std::string(const std::string&)> resolve);

    // "ShowBild": the picture `index` of the record's file; nullptr empties the slot.
    void showBild(int index, const CListData* record);

    int pictureIndex() const { return m_index; }
    const CListData* record() const { return m_record; }
    const ShownPicture& picture() const { return m_picture; }

signals:
    void doubleClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::function<std::string(const std::string&)> m_resolve;
    int m_index;
    const CListData* m_record = nullptr;
    ShownPicture m_picture;
};
