#pragma once
// The one-matter-one-report sheet of a payment claim, a child window: the A4 sheet
// "付款申请书" on a grey frame, dragged freely with the mouse, its reason text made smaller
// or larger with the two buttons beside it, printed as it stands. It writes nothing.
// The opener gives the claim with setClaim (an area before this one reaches the
// window through the claim print opener, collection/claimprint.h).
#include <QWidget>

#include "vouchers/claimsheet.h"

class PrintSurface;
class QLabel;
class QPushButton;
class QAbstractScrollArea;
class QStatusBar;
class SurfacePageView;

class frm一事一报凭证打印 : public QWidget {
public:
    explicit frm一事一报凭证打印(QWidget* parent = nullptr);

    QString Tag; // the claim's 报销单ID
    void setClaim(qint64 claimId) { Tag = QString::number(claimId); }

    void Form_Activate();         // fills the sheet once
    void printClicked(); // Command1: 打印
    void closeClicked(); // Command2: 关闭
    void reasonSizeClicked(int index); // Command3: 0 "<" smaller, 1 ">" larger reason text
    void layOutFrame();           // the page at the frame's top, centred across it

    bool sheetLoaded() const { return m_loaded; }
    const QList<vouchers::SheetItem>& items() const { return m_items; }
    double reasonSize() const { return m_reasonSize; }
    void setPrintSurface(PrintSurface* surface) { m_testSurface = surface; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractScrollArea* m_frame = nullptr; // Picture1: the frame
    SurfacePageView* m_pageView = nullptr; // Picture3: the page
    QWidget* m_buttonBar = nullptr; // Picture2: the button bar
    QPushButton* m_print = nullptr; // Command1: "打印"
    QPushButton* m_close = nullptr; // Command2: "关闭"
    QPushButton* m_reasonSizers[2] = {}; // Command3: 0 "<" smaller, 1 ">" larger reason text
    QStatusBar* m_statusBar = nullptr; // StatusBar1: the status bar

    bool m_loaded = false;
    std::optional<vouchers::ClaimSheetData> m_data;
    QList<vouchers::SheetItem> m_items;
    double m_reasonSize = vouchers::kReasonSize;
    bool m_dragging = false;
    QPointF m_dragStart; // where the pointer pressed the page, on the page
    PrintSurface* m_testSurface = nullptr;
    void redraw();
};
