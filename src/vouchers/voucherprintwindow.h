#pragma once
// What the two voucher print dialogs share: the preview Picture1, the paging buttons
// Command4(0) "<", Command4(1) ">", Command4(2) "|<" and Command4(3) ">|", the page
// label Label1, and "打印设置" (Command2), "打印" (Command1) and "取消" (Command3); the
// printer chosen with "打印设置"; the loading once, when the window is first shown
// (activations after a message box or the print preview would otherwise load again
// and tell a failure again). Each window places the controls and says what it loads,
// pages and prints.
#include <QDialog>
#include <memory>

class PrintSurface;
class PrinterSurface;
class QLabel;
class QPrinter;
class QPushButton;
class SurfacePageView;

class VoucherPrintWindow : public QDialog {
public:
    ~VoucherPrintWindow() override;

    virtual void Form_Activate() = 0;
    virtual void turnPageClicked(int index) = 0; // Command4: 0 "<", 1 ">", 2 "|<", 3 ">|"
    virtual void printClicked() = 0; // Command1: 打印
    void printSetupClicked(); // Command2: 打印设置
    void cancelClicked(); // Command3: 取消

    // Where "打印" prints: a surface set here (tests), the printer chosen with
    // "打印设置", else the program's printer.
    void setPrintSurface(PrintSurface* surface) { m_testSurface = surface; }

protected:
    SurfacePageView* m_pageView = nullptr; // Picture1: the page shown
    QPushButton* m_pageTurners[4] = {}; // Command4: 0 "<", 1 ">", 2 "|<", 3 ">|": the page turners
    QLabel* m_pageShown = nullptr; // Label1: the page shown of how many ("第 1 张 共 n张")
    QPushButton* m_printSetup = nullptr; // Command2: "打印设置"
    QPushButton* m_print = nullptr; // Command1: "打印"
    QPushButton* m_cancel = nullptr; // Command3: "取消"

    VoucherPrintWindow(const QString& formName, const QString& caption, QWidget* parent);
    PrintSurface& printSurface();
    // The page a paging button leads to from page `current` of `count`.
    static int pagedTo(int index, int current, int count);

private:
    PrintSurface* m_testSurface = nullptr;
    bool m_activated = false;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PrinterSurface> m_printerSurface;
};
