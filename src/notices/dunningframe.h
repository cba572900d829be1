#pragma once
// The frame of the two dunning screens: the conditions column (notices/dunningconditions.h),
// the contract tree of the office's buildings and the preview box with its page and
// scroll bars. The screens add their own buttons to the two bottom panels and wire the
// commands. The arrears themselves are notices/dunningdata.h.
#include <QString>
#include <QStringList>
#include <QWidget>

#include "notices/dunningdata.h"

class DunningConditions;
class NoticePreview;
class QGroupBox;
class QScrollBar;
class QStatusBar;
class QTreeWidget;
class QVBoxLayout;

class DunningFrame : public QWidget {
public:
    DunningFrame(const QString& formName, QWidget* parent);

    // The office, the fee items, the month and the refresh.
    DunningConditions* conditions() const { return m_conditions; }

    QGroupBox* contractFrame = nullptr;  // Frame1 "合同列表"
    QTreeWidget* contractTree = nullptr; // TreeView1: the contract tree: buildings, their contracts
    QWidget* commandPanel = nullptr;     // Picture2: the screen's commands below the contract tree
    QWidget* previewBox = nullptr;       // PicBOX: the viewport round the page
    NoticePreview* picPrint = nullptr;   // the page shown
    QScrollBar* previewHBar = nullptr;   // HScroll1
    QScrollBar* previewVBar = nullptr;   // VScroll1
    QStatusBar* operatorBar = nullptr;   // StatusBar1: the operator, and what a refresh found

protected:
    // The bottom panel layout the screens fill: commandPanel alone.
    QVBoxLayout* commandRows() const { return m_commandRows; }

    // Rebuilds the contract tree for the fee items and the month in Text1; the first
    // building is expanded and chosen. `checkable` gives the nodes tick boxes.
    bool fillContractTree(const QStringList& items, bool checkable);
    // The page picture's size in millimetres (0: no page) and its placement.
    void setPageSize(double widthMm, double heightMm);
    double pageWidth() const { return m_pageWidth; }
    double pageHeight() const { return m_pageHeight; }
    void placePage();

    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    DunningConditions* m_conditions = nullptr;
    double m_pageWidth = 0, m_pageHeight = 0;
    QVBoxLayout* m_commandRows = nullptr;
};
