#include "app/form_size_hint.h"

#include "common/ui/form_sizing.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormSize1Fm::TFormSize1Fm() {
    setObjectName(QStringLiteral("TFormSize1Fm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("EditTwoStringsFm"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bgPanel = new QFrame(this);
    bgPanel->setObjectName(QStringLiteral("bgPanel"));
    outer->addWidget(bgPanel);
    auto* layout = new QVBoxLayout(bgPanel);
    Label1 =
        new QLabel(QStringLiteral("Using your mouse, right-click and drag the top and bottom sides of the Quorvane "
                                  "Analyzer screen until you like the size of the fonts and controls."),
                   bgPanel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CancelBtn = new QPushButton(QStringLiteral("   Close"), bgPanel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setDefault(true);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(CancelBtn, &QPushButton::clicked, this, &QWidget::close);
    resize(360, 140);
}

void ShowFormSizeHint() {
    auto* hint = new TFormSize1Fm;
    hint->show();
}

void ScreenSizeMenuClick(QWidget* mainForm) {
    fmSetDefaultMainFormSize(mainForm);
    ShowFormSizeHint();
}
