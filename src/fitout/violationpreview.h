#pragma once
// The printed violation sheet previewed over the whole violation screen (Picture4):
// a toolbar to print it or leave, the sheet on a page-sized white surface below. It
// keeps the sheet it shows, which is the one printed.
#include <QFrame>

#include "fitout/violationsheet.h"

class QScrollArea;
class QToolBar;

namespace fitout::fitoutview {
class SheetView;
} // namespace fitout::fitoutview

class ViolationSheetPreview : public QFrame {
    Q_OBJECT
public:
    explicit ViolationSheetPreview(QWidget* screen);

    // Draws the sheet and covers the screen with it, scrolled to its top.
    void showSheet(const fitout::ViolationSheet& s);
    // A toolbar button by its key: "打印" prints the sheet, "退出" hides the preview.
    void buttonClicked(const QString& key); // Toolbar1

    const fitout::ViolationSheet& sheet() const { return m_sheet; }

private:
    QToolBar* m_toolbar = nullptr;                   // Toolbar1: "打印", "退出"
    QScrollArea* m_area = nullptr;                   // previewArea, its scroll bar VScroll2
    fitout::fitoutview::SheetView* m_page = nullptr; // Picture5: the violation sheet drawn

    fitout::ViolationSheet m_sheet;
};
