#include "charts/chart_picture.h"

#include "charts/chart_view.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_procs.h"
#include "state/cf_recs.h"

#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QtCharts/QChart>

QImage renderChartPicture(const ChartData& data, bool showPoints) {
    QGraphicsScene scene;
    auto* chart = new QChart;  // the scene owns it
    scene.addItem(chart);
    chart->setGeometry(0, 0, ChartPictureSize, ChartPictureSize);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundRoundness(0);
    chart->setAnimationOptions(QChart::NoAnimation);
    FillChart(chart, data, showPoints);
    chart->setTitle(QString());
    chart->legend()->setAlignment(Qt::AlignTop);
    scene.setSceneRect(0, 0, ChartPictureSize, ChartPictureSize);
    // The chart lays out its axes, labels and legend on posted events: run
    // them now (only this chart's and the scene's, nothing else of the program).
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(chart, 0);
        QCoreApplication::sendPostedEvents(&scene, 0);
        if (QGraphicsLayout* layout = chart->layout())
            layout->activate();
    }

    QImage image(ChartPictureSize, ChartPictureSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(0, 0, ChartPictureSize, ChartPictureSize),
                 QRectF(0, 0, ChartPictureSize, ChartPictureSize));
    painter.end();
    return image;
}

void PrintChartPicture(TBaseReport& R, const ChartData& data, double left, double top, double maxWidth,
                       double maxHeight) {
    const QImage image = renderChartPicture(data, cfRec.PrintingChartShowHidePoints);
    // left is a page position; the writer places the picture from the section's left.
    rpPrintBitmapForceWidthHeight(R, &image, rpNoBorder, rpNoShadow, rpPrintSectionLeft, left - R.SectionLeft(), top,
                                  maxWidth, maxHeight);
}
