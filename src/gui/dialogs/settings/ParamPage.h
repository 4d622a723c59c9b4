#pragma once
// One page of a parameter sheet: it knows whether it was changed since it was filled, checks
// its ranges and writes its values. The sheet writes only the pages that were changed.
#include <QWidget>

namespace rh {

class ParamPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    bool isModified() const { return m_modified; }
    // Every control change calls this; it also enables the sheet's "Übernehmen".
    void markModified();

    // Called each time the page becomes the shown one.
    virtual void activated() {}
    // A range error: its message (341), the field keeping the focus; empty when all is well.
    virtual QString check(QWidget** field) { (void)field; return {}; }
    // Writes the values (only called when modified); the flag is cleared afterwards.
    virtual void write() = 0;
    void written() { m_modified = false; }

signals:
    void modified();

private:
    bool m_modified = false;
};

} // namespace rh
