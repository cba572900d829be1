#pragma once
// "装修登记": fit-outs of an office in a tree (running, and ended within a range),
// a registration's fields, its fees and its documents. The screen wires its panels,
// each keeping its own controls, rows and handlers: the tree with its range
// (FitoutTreePanel), the registration's fields (FitoutRegistrationForm), its documents
// (FitoutDocumentsPanel), the fee grid (FitoutFeePanel: fees collected on sheets of the
// department's books, ticked rows printed receipt by receipt), and over the screen the
// party and units of a new registration (FitoutPartyPanel), the end of fit-out unit by
// unit (FitoutEndPanel) and the refund of a fee as a payment claim (FitoutRefundPanel).
// It holds what they share: the loaded registration and whether its works go on, a new
// registration being entered, the status line, and the commands on the registration.
#include <QList>
#include <QWidget>

#include "common/fields.h"
#include "fitout/fitoutdocumentspanel.h"
#include "fitout/fitoutendpanel.h"
#include "fitout/fitoutfeepanel.h"
#include "fitout/fitoutpartypanel.h"
#include "fitout/fitoutrefundpanel.h"
#include "fitout/fitoutregistrationform.h"
#include "fitout/fitouttreepanel.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidgetItem;
class QVBoxLayout;

class frm装修登记 : public QWidget {
public:
    explicit frm装修登记(QWidget* parent = nullptr);

    void officeChosen();                             // Combo1
    void registrationClicked(QTreeWidgetItem* node); // TreeView1_NodeClick
    void newRegistrationClicked();                   // Command17
    void registerClicked();                          // Command1
    void endFitoutClicked();                         // Command3
    void violationsClicked();                        // Command16

    qint64 loadedId() const { return m_loaded; }

private:
    // The commands on the registration, the control name beside each.
    QPushButton* m_register = nullptr;        // Command1: 登记确定
    QPushButton* m_endFitout = nullptr;       // Command3: 装修结束处理
    QPushButton* m_violations = nullptr;      // Command16: 违章处理
    QPushButton* m_newRegistration = nullptr; // Command17: 新登记 / 取消登记

    void buildLeftSide(QHBoxLayout* main);
    void buildRightSide(QHBoxLayout* main);
    void buildBottomRow(QVBoxLayout* outer);
    void buildPanels();
    // Nothing loaded: every panel emptied and closed, the commands off.
    void resetRegistration(bool keepCaption);
    // A new registration being entered ("新登记" pressed; the button then cancels it), with Command17's caption.
    void setRegistering(bool on);
    // The loaded registration has ended (its last units with it).
    void registrationEnded();

    // The panels.
    FitoutTreePanel* m_tree = nullptr;             // Combo1, TreeView1, Frame1
    FitoutRegistrationForm* m_form = nullptr;      // Text1(0..7), Check1
    FitoutDocumentsPanel* m_documents = nullptr;   // Frame2: "装修资料"
    FitoutFeePanel* m_fees = nullptr;              // MSFlexGrid1, its editors and buttons
    FitoutPartyPanel* m_party = nullptr;           // Picture4: "新登记：选择装修户和单元"
    FitoutEndPanel* m_end = nullptr;               // Picture5: "装修结束处理"
    FitoutRefundPanel* m_refund = nullptr;         // Picture2: "退款凭证"

    qint64 m_loaded = 0;          // the registration shown (0: none)
    bool m_loadedRunning = false; // its works go on
    bool m_registering = false;
    QList<QLabel*> m_statusPanels;

    QPushButton* m_closeButton = nullptr; // Command2: 关闭
    QStatusBar* m_statusBar = nullptr;    // StatusBar1
};
