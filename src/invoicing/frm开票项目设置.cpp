/*
 * Runs a modal dialog that edits the invoice item rows of one office at a time. The constructor
 * builds the controls and panels, loads the accounts and then the item rows that need them, and
 * leaves the save and the links off until an office is chosen. Choosing an office refills the
 * grid; a save reads the grid back, checks it, writes it and goes through the same refill. The
 * panels hold callbacks into the dialog, so they ask for the office and rows when they need them.
 */
#include "invoicing/frm开票项目设置.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "invoicing/accountpickerpanel.h"
#include "invoicing/applytoofficespanel.h"
#include "invoicing/exportfolderspanel.h"
#include "invoicing/exportnumberingpanel.h"
#include "invoicing/folderpickerpanel.h"
#include "invoicing/invoiceitemseditor.h"
#include "reference/reference_data.h"

using namespace invoicing;

namespace {

// The idle border is transparent but as wide as the pressed one, so the caption does not shift
// when the button is pressed.
QPushButton* linkButton(QWidget* parent, const QString& caption, const QString& name)
{
    QPushButton* b = namedButton(parent, caption, name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QPushButton { color: #1a4fa0; text-decoration: underline; border: 1px solid transparent; padding: 2px 6px; }"
                       "QPushButton:pressed { border: 1px solid #1a4fa0; }"
                       "QPushButton:disabled { color: gray; }"));
    return b;
}

} // namespace

frm开票项目设置::frm开票项目设置(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm开票项目设置"));
    setWindowTitle(QStringLiteral("开票项目设置"));
    setModal(true);
    buildControls();
    buildPanels();
    // The accounts must be listed before the item rows are read, because currentItemRows() takes
    // the panel's accounts.
    m_accountPanel->科目列表();
    runGuarded([&] {
        Db& db = Db::shared();
        m_itemRows = currentItemRows(db, m_accountPanel->accounts());
        for (const reference::OfficeChoice& o : reference::postOffices(db, Session::current(), AppContext::current().HasSpecialReview)) {
            m_office->addItem(o.text(), o.code);
            m_office->setItemData(m_office->count() - 1, o.name, CodedCombo::NameRole);
        }
    });
    // Qt selects the first entry when an empty combo box is filled. Going back to -1 makes the
    // user choose an office, and until then officeCode() and officeName() return empty strings.
    m_office->setCurrentIndex(-1);
    m_items->showRows(m_itemRows);
    m_save->setEnabled(false);
    for (QPushButton* l : m_links) l->setEnabled(false);
}

void frm开票项目设置::buildControls()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("请选择项目"), this));
    m_office = namedComboBox(this, QStringLiteral("Combo1"));
    m_office->setMinimumWidth(240);
    top->addWidget(m_office);
    top->addStretch(1);
    root->addLayout(top);

    m_items = new InvoiceItemsEditor(this);
    root->addWidget(m_items, 1);

    auto* bottom = new QHBoxLayout;
    const char* links[] = {"应用到其他项目", "接口文件目录设置", "接口文件编号设置"};
    for (int i = 0; i < 3; ++i) {
        m_links[i] = linkButton(this, QString::fromUtf8(links[i]), QStringLiteral("Label2_%1").arg(i));
        bottom->addWidget(m_links[i]);
    }
    bottom->addStretch(1);
    m_save = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command1"));
    m_exit = namedButton(this, QStringLiteral("退出"), QStringLiteral("Command2"));
    bottom->addWidget(m_save);
    bottom->addWidget(m_exit);
    root->addLayout(bottom);
    resize(1000, 560);

    // The activated signal comes from a user's choice and not from code, so filling the list and
    // the reset to -1 do not run officeChosen(). It also comes when the same office is picked
    // again, which reloads that office.
    connect(m_office, qOverload<int>(&QComboBox::activated), this, [this] { officeChosen(); });
    m_items->onCellClicked = [this](int r, int c) { gridClicked(r, c); };
    m_items->onPickAccount = [this] { pickAccountClicked(); };
    // The first link's panel works on the rows shown in the grid, so an edit switches that link
    // off. officeChosen() switches it on again, also as the last step of a completed save.
    m_items->onEdited = [this] { m_links[0]->setEnabled(false); };
    connect(m_save, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { accept(); });
    for (int i = 0; i < 3; ++i) connect(m_links[i], &QPushButton::clicked, this, [this, i] { linkClicked(i); });
}

void frm开票项目设置::buildPanels()
{
    m_applyPanel = new ApplyToOfficesPanel(this);
    m_applyPanel->shownRows = [this] { return gridRows(); };
    // Closing has to give the grid back as well, since linkClicked() disables it while this panel
    // is open.
    m_applyPanel->onClose = [this] {
        m_applyPanel->close();
        m_items->setGridEnabled(true);
    };
    m_foldersPanel = new ExportFoldersPanel(this);
    m_foldersPanel->officeName = [this] { return officeName(); };
    m_numberingPanel = new ExportNumberingPanel(this);
    m_numberingPanel->officeCode = [this] { return officeCode(); };
    m_accountPanel = new AccountPickerPanel(this);
    // The chosen account goes through the cell editor: its text is set first, then editorEntered()
    // takes it over from there.
    m_accountPanel->onChosen = [this](const QString& account) {
        m_items->setEditorText(account);
        m_accountPanel->close();
        m_items->editorEntered();
    };
}

QString frm开票项目设置::officeCode() const
{
    return m_office->currentIndex() < 0 ? QString() : m_office->currentData().toString();
}

QString frm开票项目设置::officeName() const
{
    return m_office->currentIndex() < 0 ? QString() : m_office->currentData(CodedCombo::NameRole).toString();
}

QList<InvoiceItemRow> frm开票项目设置::gridRows() const
{
    return m_items->rows();
}

// Passing false leaves the apply panel alone, as a grid click and its own link do. That panel is
// closed through onClose and not close(), otherwise the grid would stay disabled.
void frm开票项目设置::closePanels(bool applyPanelToo)
{
    m_foldersPanel->closeWithPicker();
    for (OverlayPanel* p : {static_cast<OverlayPanel*>(m_numberingPanel), static_cast<OverlayPanel*>(m_accountPanel)})
        if (p->isVisible()) p->close();
    if (applyPanelToo && m_applyPanel->isVisible()) m_applyPanel->onClose();
}

void frm开票项目设置::officeChosen()
{
    if (m_office->currentIndex() < 0) return;
    m_items->hideEditor();
    closePanels(true);
    // The account column keeps what it showed: the office's known account replaces it.
    QList<InvoiceItemRow> rows = gridRows();
    // The rows are copied from the grid and still carry the codes and ids of the office shown
    // before, so these are wiped before showOfficeItems() gets the rows.
    for (InvoiceItemRow& r : rows) {
        r.goodsCode.clear();
        r.goodsName.clear();
        r.rate.clear();
        r.id = 0;
    }
    if (!runGuarded([&] { showOfficeItems(Db::shared(), officeCode(), rows); })) return;
    m_items->showRows(rows);
    m_items->setGridEnabled(true);
    m_save->setEnabled(true);
    for (QPushButton* l : m_links) l->setEnabled(true);
    m_applyPanel->listOffices(m_office);
}

void frm开票项目设置::gridClicked(int row, int col)
{
    m_items->hideEditor();
    closePanels(false);
    m_items->openEditorIfEditable(row, col);
}

// Works as a toggle: a second click on the button closes the picker without choosing.
void frm开票项目设置::pickAccountClicked()
{
    if (m_accountPanel->isVisible()) {
        m_accountPanel->close();
        return;
    }
    m_accountPanel->openOn(m_items->editorText());
}

// Saves in a fixed order: close the cell editor, read the grid, check, write, reload. A refusal or
// a failed write returns before the reload, so what the user typed stays in the grid.
void frm开票项目设置::saveClicked()
{
    m_items->hideEditor();
    const QList<InvoiceItemRow> rows = gridRows();
    const QString refusal = checkItemRows(rows);
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    bool any = false;
    // One filled goods code is enough to go on, and then the whole list is passed to the save:
    // codes "", "", "A" save three rows. With no code at all the method returns without a message.
    for (const InvoiceItemRow& r : rows) any = any || !r.goodsCode.isEmpty();
    if (!any) return;
    if (!runGuarded([&] { saveItemRows(Db::shared(), officeCode(), rows); })) return;
    officeChosen();
}

void frm开票项目设置::linkClicked(int index)
{
    m_items->hideEditor();
    // Index 0 opens the apply panel itself, so that panel is closed just for the other two links.
    closePanels(index != 0);
    switch (index) {
    case 0:
        m_items->setGridEnabled(false);
        m_applyPanel->openCentred();
        m_applyPanel->raise();
        break;
    case 1: m_foldersPanel->showFolders(); break;
    case 2: m_numberingPanel->showNumbering(); break;
    }
}
