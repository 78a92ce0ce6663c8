#pragma once
// A background panel with a vertical gradient, from one colour at the top to
// another at the bottom; the message dialog and the please-wait window stand
// on one.

#include <QColor>
#include <QWidget>

class GradientPanel : public QWidget {
public:
    GradientPanel(const QColor& top, const QColor& bottom, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_top;
    QColor m_bottom;
};
