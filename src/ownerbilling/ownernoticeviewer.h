#pragma once
// The notice shown on the owner billing screen's notice page (frm业主应收管理): the
// buttons that page through the listed notices with "共 n 份第 m 份" between them, and
// the page drawn in the format in force (picPrint in its grey viewer PicBOX); it prints
// the listed notices too, one a page. What a notice's drawing holds beyond the notice
// (the office's contact, its items) the screen hands back through `drawingOf`.
#include <QObject>
#include <functional>

#include "ownerbilling/ownernoticedrawing.h"

class NoticePreview;
class PrintSurface;
class RecordingSurface;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace ownerbilling {

class OwnerNoticeFormat;
class OwnerNoticeList;

class OwnerNoticeViewer : public QObject {
    Q_OBJECT
public:
    // The buttons and the viewer go into `column`, their parent is `parent`.
    OwnerNoticeViewer(QWidget* parent, QVBoxLayout* column, OwnerNoticeList* list, const OwnerNoticeFormat* format);

    // Handlers, public so that a test drives them as a user would.
    void navigate(int which); // 0 第一份, 1 上一份, 2 下一份, 3 最后
    void preview();           // the notice of the list's current row drawn
    void printClicked();      // 通知单打印: the listed notices, one a page

    // The first listed notice shown, or none with "共 0 份第 0 份".
    void showFirst();
    // Prints the notices of the list on `surface`, one a page, and ends the document;
    // a drawing failure shows its message once and throws the document away.
    bool printListed(PrintSurface& surface);

    // The drawing of a listed notice (its row counted from 1).
    std::function<OwnerNoticeDrawing(int row)> drawingOf;
    // The notice page drawn (nullptr when none is shown).
    const RecordingSurface* shownPage() const;

private:
    QPushButton* nav[4] = {};      // Label2_0, Label3_0, Label3_1, Label2_1: "第一份", "上一份", "下一份", "最后"
    QLabel* shown = nullptr;       // Label4: the notice shown "共 0 份第 0 份"
    QScrollArea* viewer = nullptr; // PicBOX: the notice viewer
    NoticePreview* page = nullptr; // picPrint: the notice page drawn
    OwnerNoticeList* m_list;
    const OwnerNoticeFormat* m_format;
};

} // namespace ownerbilling
