#pragma once
// The monthly report window's printing: the print title ("打印标题", the printout's
// subtitle), the print font ("字体设置": its name and size; the window measures its
// cells in it too), the printer set-up ("打印设置") and the printout of a tab's grid.
// The window places the title over the tabs and the buttons among its commands.
#include <QFont>
#include <QObject>
#include <functional>
#include <optional>

class Grid;
class PrintSurface;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace reports::monthwindow {

class Printing : public QObject {
public:
    explicit Printing(QWidget* screen);

    // Label1 and txt标题 in `row`.
    void placeTitle(QBoxLayout* row);
    // cmd打印, Command1 and Command2 in `column` of `frame`.
    void placeButtons(QWidget* frame, QBoxLayout* column);

    // Prints `grid` on `printer`: the title from the current and the ticked fee items'
    // texts, the print title and the months in the subtitle, in the print font (smaller
    // when the table is wider than the paper). `tell` is given the progress texts.
    void print(Grid& grid, const QString& currentItem, const QStringList& tickedItems, const QString& fromMonth,
               const QString& toMonth, PrintSurface& printer, const std::function<void(const QString&)>& tell);
    const QFont& font() const { return m_font; }
    // `clicked` runs on a click of cmd打印.
    void whenPrintClicked(std::function<void()> clicked);
    // "字体设置" and "打印设置".
    void fontClicked();
    void printerClicked();

    // The font chooser (tests answer it); nullopt: cancelled.
    static std::function<std::optional<QFont>(QWidget*, const QFont&)>& fontChooser();
    // The printer set-up dialog (tests answer it).
    static std::function<void(QWidget*)>& printerSetup();

private:
    QLabel* m_titleCaption = nullptr;            // Label1: "打印标题" before txt标题
    QLineEdit* m_printTitle = nullptr;           // txt标题: print title: the printout's subtitle
    QPushButton* m_printButton = nullptr;        // cmd打印: print the current tab's grid: "打印(&P)"
    QPushButton* m_fontButton = nullptr;         // Command1: print font: "字体设置(&F)"
    QPushButton* m_printerSetupButton = nullptr; // Command2: printer set-up: "打印设置(&S)"

    QWidget* m_screen = nullptr;
    QFont m_font; // the print font, and the one cells are measured in
};

} // namespace reports::monthwindow
