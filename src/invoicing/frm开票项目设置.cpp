#include "invoicing/frm开票项目设置.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "reference/reference_data.h"

using namespace invoicing;

namespace {

enum Col { ColNo, ColFee, ColDisplay, ColAccount, ColCode, ColName, ColRate, ColId, ColCount };

const QString kCrLf = QStringLiteral("\r\n");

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
    科目列表();
    runGuarded([&] {
        Db& db = Db::shared();
        m_items = currentItemRows(db, m_accounts);
        for (const reference::OfficeChoice& o : reference::postOffices(db, Session::current(), AppContext::current().HasSpecialReview)) {
            m_office->addItem(o.text(), o.code);
            m_office->setItemData(m_office->count() - 1, o.name, CodedCombo::NameRole);
        }
    });
    m_office->setCurrentIndex(-1);
    showRows(m_items);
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

    m_itemsGrid = new Grid(this);
    m_itemsGrid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_itemsGrid->setCols(ColCount);
    m_itemsGrid->setRows(1);
    m_itemsGrid->setFixedRows(1);
    m_itemsGrid->setFixedCols(0);
    const QStringList heads{QStringLiteral("序"),
                            QStringLiteral("收费项目"),
                            QStringLiteral("显示名称"),
                            QStringLiteral("应税科目"),
                            QStringLiteral("税控盘对应项目编号"),
                            QStringLiteral("税控盘对应项目名称"),
                            QStringLiteral("税率（%）"),
                            QString()};
    const int widths[] = {500, 1800, 1500, 2400, 2400, 2400, 1100, 0};
    for (int c = 0; c < ColCount; ++c) {
        m_itemsGrid->setTextMatrix(0, c, heads[c]);
        m_itemsGrid->setFixedAlignment(c, Grid::AlignCenter);
        m_itemsGrid->setColWidth(c, widths[c]);
        m_itemsGrid->setColAlignment(c, c == ColRate ? Grid::AlignRight : c == ColNo ? Grid::AlignCenter : Grid::AlignLeft);
    }
    root->addWidget(m_itemsGrid, 1);

    m_cellEditor = new QLineEdit(m_itemsGrid->viewport());
    m_cellEditor->setObjectName(QStringLiteral("Text1"));
    m_cellEditor->hide();
    m_cellEditor->installEventFilter(this);
    m_accountPickerButton = new QToolButton(m_itemsGrid->viewport());
    m_accountPickerButton->setObjectName(QStringLiteral("Command3"));
    m_accountPickerButton->setText(QStringLiteral("…"));
    m_accountPickerButton->hide();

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

    connect(m_office, qOverload<int>(&QComboBox::activated), this, [this] { officeChosen(); });
    connect(m_itemsGrid, &Grid::cellClickedAt, this, [this](int r, int c) { gridClicked(r, c); });
    connect(m_itemsGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditor(); });
    connect(m_itemsGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditor(); });
    connect(m_accountPickerButton, &QToolButton::clicked, this, [this] { pickAccountClicked(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { accept(); });
    for (int i = 0; i < 3; ++i) connect(m_links[i], &QPushButton::clicked, this, [this, i] { linkClicked(i); });
}

void frm开票项目设置::buildPanels()
{
    // Apply to other offices.
    m_applyPanel = new OverlayPanel(this, QStringLiteral("Picture1"), QStringLiteral("应用到其他项目"), QStringLiteral("Image1"));
    m_applyPanel->bodyLayout()->addWidget(new QLabel(QStringLiteral("请选择应用到的项目"), m_applyPanel->body()));
    m_applyTargets = new QListWidget(m_applyPanel->body());
    m_applyTargets->setObjectName(QStringLiteral("List1"));
    m_applyTargets->setSelectionMode(QAbstractItemView::MultiSelection);
    m_applyTargets->setMinimumSize(260, 160);
    m_applyPanel->bodyLayout()->addWidget(m_applyTargets);
    m_apply = namedButton(m_applyPanel->body(), QStringLiteral("应用"), QStringLiteral("Command4"));
    m_applyPanel->bodyLayout()->addWidget(m_apply, 0, Qt::AlignRight);
    m_applyPanel->onClose = [this] {
        m_applyPanel->close();
        m_itemsGrid->setEnabled(true);
    };
    connect(m_apply, &QPushButton::clicked, this, [this] { applyClicked(); });

    // Folders.
    m_foldersPanel = new OverlayPanel(this, QStringLiteral("Picture2"), QStringLiteral("接口文件目录设置"), QStringLiteral("Image2"));
    auto* folders = new QGridLayout;
    const char* captions[] = {"导出文件目录", "回写文件目录", "备份文件目录", "手动导出目录"};
    for (int i = 0; i < 4; ++i) {
        folders->addWidget(new QLabel(QString::fromUtf8(captions[i]), m_foldersPanel->body()), i, 0);
        m_folders[i] = namedLineEdit(m_foldersPanel->body(), QStringLiteral("Text2_%1").arg(i));
        m_folders[i]->setMinimumWidth(360);
        folders->addWidget(m_folders[i], i, 1);
        m_pickFolder[i] = namedButton(m_foldersPanel->body(), QStringLiteral("…"), QStringLiteral("Command6_%1").arg(i));
        m_pickFolder[i]->setMaximumWidth(32);
        folders->addWidget(m_pickFolder[i], i, 2);
        connect(m_pickFolder[i], &QPushButton::clicked, this, [this, i] { pickFolderClicked(i); });
    }
    m_foldersPanel->bodyLayout()->addLayout(folders);
    m_saveFolders = namedButton(m_foldersPanel->body(), QStringLiteral("保存"), QStringLiteral("Command5"));
    m_foldersPanel->bodyLayout()->addWidget(m_saveFolders, 0, Qt::AlignRight);
    connect(m_saveFolders, &QPushButton::clicked, this, [this] { saveFoldersClicked(); });

    // Folder picker: this machine's folder tree.
    m_folderPickerPanel = new OverlayPanel(this, QStringLiteral("Picture3"), QStringLiteral("接口文件目录设置"), QStringLiteral("Image3"));
    m_pickerTitle = m_folderPickerPanel->titleLabel();
    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirs->setRootPath(QDir::rootPath());
    m_folderTree = new QTreeView(m_folderPickerPanel->body());
    m_folderTree->setObjectName(QStringLiteral("Dir1"));
    m_folderTree->setModel(m_dirs);
    for (int c = 1; c < m_dirs->columnCount(); ++c) m_folderTree->hideColumn(c);
    m_folderTree->header()->hide();
    m_folderTree->setMinimumSize(360, 260);
    m_folderPickerPanel->bodyLayout()->addWidget(m_folderTree);
    m_pickedFolder = namedLineEdit(m_folderPickerPanel->body(), QStringLiteral("Text3"));
    m_pickedFolder->setReadOnly(true);
    m_folderPickerPanel->bodyLayout()->addWidget(m_pickedFolder);
    m_newFolderName = namedLineEdit(m_folderPickerPanel->body(), QStringLiteral("Text4"));
    m_newFolderName->installEventFilter(this);
    m_newFolderName->hide();
    m_folderPickerPanel->bodyLayout()->addWidget(m_newFolderName);
    auto* pickButtons = new QHBoxLayout;
    m_newFolder = namedButton(m_folderPickerPanel->body(), QStringLiteral("新建文件夹"), QStringLiteral("Command9"));
    m_confirmFolder = namedButton(m_folderPickerPanel->body(), QStringLiteral("确定"), QStringLiteral("Command7"));
    m_cancelPicker = namedButton(m_folderPickerPanel->body(), QStringLiteral("取消"), QStringLiteral("Command8"));
    pickButtons->addWidget(m_newFolder);
    pickButtons->addStretch(1);
    pickButtons->addWidget(m_confirmFolder);
    pickButtons->addWidget(m_cancelPicker);
    m_folderPickerPanel->bodyLayout()->addLayout(pickButtons);
    connect(m_folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        m_pickedFolder->setText(QDir::toNativeSeparators(m_dirs->filePath(i)));
        m_newFolderName->hide();
    });
    connect(m_confirmFolder, &QPushButton::clicked, this, [this] { confirmFolderClicked(); });
    connect(m_cancelPicker, &QPushButton::clicked, this, [this] { m_folderPickerPanel->close(); });
    connect(m_newFolder, &QPushButton::clicked, this, [this] { newFolderClicked(); });

    // Export numbering.
    m_numberingPanel = new OverlayPanel(this, QStringLiteral("Picture4"), QStringLiteral("接口文件编号设置"), QStringLiteral("Image4"));
    auto* numbering = new QGridLayout;
    numbering->addWidget(new QLabel(QStringLiteral("编号字"), m_numberingPanel->body()), 0, 0);
    numbering->addWidget(new QLabel(QStringLiteral("起始编号"), m_numberingPanel->body()), 1, 0);
    for (int i = 0; i < 2; ++i) {
        m_numbering[i] = namedLineEdit(m_numberingPanel->body(), QStringLiteral("Text5_%1").arg(i));
        m_numbering[i]->installEventFilter(this);
        numbering->addWidget(m_numbering[i], i, 1);
        connect(m_numbering[i], &QLineEdit::textChanged, this, [this] { updateExplanation(); });
    }
    m_numbering[0]->setMaxLength(3);
    m_numbering[1]->setMaxLength(8);
    numbering->addWidget(new QLabel(QStringLiteral("（数字，最多3位，第一位不能为0）"), m_numberingPanel->body()), 0, 2);
    m_numberingPanel->bodyLayout()->addLayout(numbering);
    m_numberingExample = new QLabel(m_numberingPanel->body());
    m_numberingExample->setObjectName(QStringLiteral("Label1_11"));
    m_numberingPanel->bodyLayout()->addWidget(m_numberingExample);
    m_confirmNumbering = namedButton(m_numberingPanel->body(), QStringLiteral("确定"), QStringLiteral("Command10"));
    m_numberingPanel->bodyLayout()->addWidget(m_confirmNumbering, 0, Qt::AlignRight);
    connect(m_confirmNumbering, &QPushButton::clicked, this, [this] { confirmNumberingClicked(); });

    // Account picker.
    m_accountPanel = new OverlayPanel(this, QStringLiteral("Picture5"), QStringLiteral("应税科目选择"), QStringLiteral("Image5"));
    m_accountTree = new QTreeWidget(m_accountPanel->body());
    m_accountTree->setObjectName(QStringLiteral("TreeView1"));
    m_accountTree->setHeaderHidden(true);
    m_accountTree->setMinimumSize(300, 280);
    m_accountPanel->bodyLayout()->addWidget(m_accountTree);
    m_chosenAccount = namedLineEdit(m_accountPanel->body(), QStringLiteral("Text6"));
    m_chosenAccount->setReadOnly(true);
    m_accountPanel->bodyLayout()->addWidget(m_chosenAccount);
    m_confirmAccount = namedButton(m_accountPanel->body(), QStringLiteral("确定"), QStringLiteral("Command11"));
    m_accountPanel->bodyLayout()->addWidget(m_confirmAccount, 0, Qt::AlignRight);
    connect(m_accountTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { m_chosenAccount->setText(n->text(0)); });
    connect(m_confirmAccount, &QPushButton::clicked, this, [this] { accountChosenClicked(); });
}

void frm开票项目设置::科目列表()
{
    m_accountTree->clear();
    runGuarded([&] { m_accounts = buildHierarchy(accounts::load(Db::shared())); });
    QList<QTreeWidgetItem*> items;
    for (const HierarchyNode& n : m_accounts) {
        QTreeWidgetItem* parent = n.parentNode >= 0 ? items.value(n.parentNode) : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_accountTree);
        item->setText(0, n.text());
        item->setData(0, Qt::UserRole, n.key());
        items << item;
    }
    m_accountTree->collapseAll();
}

QString frm开票项目设置::officeCode() const
{
    return m_office->currentIndex() < 0 ? QString() : m_office->currentData().toString();
}

QString frm开票项目设置::officeName() const
{
    return m_office->currentIndex() < 0 ? QString() : m_office->currentData(CodedCombo::NameRole).toString();
}

void frm开票项目设置::showRows(const QList<InvoiceItemRow>& rows)
{
    m_itemsGrid->setRedraw(false);
    m_itemsGrid->setRows(1);
    m_shown = rows;
    for (int i = 0; i < rows.size(); ++i) {
        const InvoiceItemRow& r = rows[i];
        appendGridRow(m_itemsGrid, r.id,
                      {QString::number(i + 1), r.feeText(), r.displayName, r.account, r.goodsCode, r.goodsName, r.rate,
                       r.id ? QString::number(r.id) : QString()});
    }
    m_itemsGrid->setRedraw(true);
}

QList<InvoiceItemRow> frm开票项目设置::gridRows() const
{
    return m_shown;
}

namespace {

// The text of a row that a column of the items grid shows and its editor changes.
QString* invoiceItemCell(InvoiceItemRow& r, int col)
{
    switch (col) {
    case ColDisplay: return &r.displayName;
    case ColAccount: return &r.account;
    case ColCode: return &r.goodsCode;
    case ColName: return &r.goodsName;
    case ColRate: return &r.rate;
    default: return nullptr;
    }
}

} // namespace

QString frm开票项目设置::shownCell(int row, int col) const
{
    if (row < 1 || row > m_shown.size()) return QString();
    InvoiceItemRow r = m_shown.at(row - 1);
    const QString* text = invoiceItemCell(r, col);
    return text ? *text : QString();
}

void frm开票项目设置::hideEditor()
{
    m_cellEditor->hide();
    m_accountPickerButton->hide();
}

void frm开票项目设置::closePanels(bool applyPanelToo)
{
    for (OverlayPanel* p : {m_foldersPanel, m_folderPickerPanel, m_numberingPanel, m_accountPanel})
        if (p->isVisible()) p->close();
    if (applyPanelToo && m_applyPanel->isVisible()) m_applyPanel->onClose();
}

void frm开票项目设置::officeChosen()
{
    if (m_office->currentIndex() < 0) return;
    hideEditor();
    closePanels(true);
    // The account column keeps what it showed: the office's known account replaces it.
    QList<InvoiceItemRow> rows = gridRows();
    for (InvoiceItemRow& r : rows) {
        r.goodsCode.clear();
        r.goodsName.clear();
        r.rate.clear();
        r.id = 0;
    }
    if (!runGuarded([&] { showOfficeItems(Db::shared(), officeCode(), rows); })) return;
    showRows(rows);
    m_itemsGrid->setEnabled(true);
    m_save->setEnabled(true);
    for (QPushButton* l : m_links) l->setEnabled(true);
    m_applyTargets->clear();
    for (int i = 0; i < m_office->count(); ++i)
        if (i != m_office->currentIndex()) {
            auto* item = new QListWidgetItem(m_office->itemText(i), m_applyTargets);
            item->setData(Qt::UserRole, m_office->itemData(i));
        }
}

void frm开票项目设置::openEditor(int row, int col)
{
    m_editRow = row;
    m_editCol = col;
    const QRect cell = m_itemsGrid->visualRect(m_itemsGrid->model()->index(row, col));
    m_cellEditor->setGeometry(cell);
    m_cellEditor->setText(shownCell(row, col));
    m_cellEditor->setReadOnly(col == ColAccount);
    m_cellEditor->show();
    m_cellEditor->raise();
    m_cellEditor->setFocus();
    m_cellEditor->selectAll();
    if (col == ColAccount) {
        const int w = std::min(cell.height(), 24);
        m_accountPickerButton->setGeometry(cell.right() - w + 1, cell.top(), w, cell.height());
        m_accountPickerButton->show();
        m_accountPickerButton->raise();
    } else {
        m_accountPickerButton->hide();
    }
}

void frm开票项目设置::gridClicked(int row, int col)
{
    hideEditor();
    closePanels(false);
    if (m_itemsGrid->Rows() <= 1 || row < 1) return;
    if (col >= ColAccount && col <= ColRate) openEditor(row, col);
}

bool frm开票项目设置::editorKeyRefused(const QString& text) const
{
    if (text.isEmpty() || text.at(0) == QLatin1Char('\b')) return false;
    const QChar ch = text.at(0);
    if (m_editCol == ColCode) return !ch.isDigit() || ch.unicode() > 127;
    if (m_editCol == ColRate) {
        if (ch == QLatin1Char('.')) return m_cellEditor->text().contains(QLatin1Char('.')) && !m_cellEditor->selectedText().contains(QLatin1Char('.'));
        return !ch.isDigit() || ch.unicode() > 127;
    }
    return false;
}

bool frm开票项目设置::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == m_cellEditor) {
            if (enter) {
                cellEditorEntered();
                return true;
            }
            if (editorKeyRefused(k->text())) return true;
        } else if (watched == m_newFolderName && enter) {
            newFolderNamed();
            return true;
        } else if (watched == m_numbering[0] || watched == m_numbering[1]) {
            const QString t = k->text();
            auto* box = static_cast<QLineEdit*>(watched);
            if (!t.isEmpty() && t.at(0) != QLatin1Char('\b') && k->key() != Qt::Key_Backspace && !enter) {
                const QChar ch = t.at(0);
                if (!ch.isDigit() || ch.unicode() > 127) return true;
                if (ch == QLatin1Char('0') && box->cursorPosition() == 0) return true;
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frm开票项目设置::cellEditorEntered()
{
    if (m_editRow < 1) return;
    m_links[0]->setEnabled(false);
    // What is typed goes into the row as it stands; the grid shows the row.
    if (m_editRow <= m_shown.size())
        if (QString* text = invoiceItemCell(m_shown[m_editRow - 1], m_editCol)) *text = m_cellEditor->text();
    m_itemsGrid->setTextMatrix(m_editRow, m_editCol, shownCell(m_editRow, m_editCol));
    if (m_editCol == ColRate) {
        hideEditor();
        return;
    }
    const int next = m_editCol + 1;
    openEditor(m_editRow, next);
    if (next == ColName && m_cellEditor->text().isEmpty()) {
        m_cellEditor->setText(m_editRow <= m_shown.size() ? m_shown.at(m_editRow - 1).feeName : QString());
        m_cellEditor->selectAll();
    }
}

void frm开票项目设置::pickAccountClicked()
{
    if (m_accountPanel->isVisible()) {
        m_accountPanel->close();
        return;
    }
    m_chosenAccount->setText(m_cellEditor->text());
    m_accountTree->clearSelection();
    if (!m_chosenAccount->text().isEmpty()) {
        const QList<QTreeWidgetItem*> hit = m_accountTree->findItems(m_chosenAccount->text(), Qt::MatchExactly | Qt::MatchRecursive);
        if (!hit.isEmpty()) {
            m_accountTree->setCurrentItem(hit.first());
            m_accountTree->scrollToItem(hit.first());
        }
    }
    m_accountPanel->openCentred();
    m_accountPanel->raise();
}

void frm开票项目设置::accountChosenClicked()
{
    m_cellEditor->setText(m_chosenAccount->text());
    m_accountPanel->close();
    cellEditorEntered();
}

void frm开票项目设置::saveClicked()
{
    hideEditor();
    const QList<InvoiceItemRow> rows = gridRows();
    const QString refusal = checkItemRows(rows);
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    bool any = false;
    for (const InvoiceItemRow& r : rows) any = any || !r.goodsCode.isEmpty();
    if (!any) return;
    if (!runGuarded([&] { saveItemRows(Db::shared(), officeCode(), rows); })) return;
    officeChosen();
}

void frm开票项目设置::linkClicked(int index)
{
    hideEditor();
    closePanels(index != 0);
    switch (index) {
    case 0:
        m_itemsGrid->setEnabled(false);
        m_applyPanel->openCentred();
        m_applyPanel->raise();
        break;
    case 1: {
        for (QLineEdit* t : m_folders) t->clear();
        QStringList folders;
        if (readFolders(folderFilePath(officeName()), &folders))
            for (int i = 0; i < 4; ++i) m_folders[i]->setText(folders.value(i));
        m_foldersPanel->openCentred();
        m_foldersPanel->raise();
        break;
    }
    case 2:
        获取编号();
        updateExplanation();
        m_numberingPanel->openCentred();
        m_numberingPanel->raise();
        break;
    }
}

void frm开票项目设置::applyClicked()
{
    QStringList targets;
    for (int i = 0; i < m_applyTargets->count(); ++i)
        if (m_applyTargets->item(i)->isSelected()) targets << m_applyTargets->item(i)->data(Qt::UserRole).toString();
    if (targets.isEmpty()) {
        Messages::info(QStringLiteral("您没有选择要应用的项目，请选择项目后再应用"));
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("一旦应用到所选项目，将会覆盖所选项目原有设置") + kCrLf + QStringLiteral("是否要继续应用？")))
        return;
    if (!runGuarded([&] { applyItemRows(Db::shared(), gridRows(), targets); })) return;
    Messages::info(QStringLiteral("应用到其他项目完成！"));
    m_applyPanel->onClose();
}

void frm开票项目设置::获取编号()
{
    ExportNumbering n;
    runGuarded([&] { n = readNumbering(Db::shared(), officeCode()); });
    m_numbering[0]->setText(n.prefix);
    m_numbering[1]->setText(n.start);
}

void frm开票项目设置::updateExplanation()
{
    m_numberingExample->setText(numberingExplanation(m_numbering[0]->text(), m_numbering[1]->text()));
}

void frm开票项目设置::confirmNumberingClicked()
{
    QString refusal;
    if (!runGuarded([&] { refusal = saveNumbering(Db::shared(), officeCode(), m_numbering[0]->text(), m_numbering[1]->text()); })) return;
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    m_numberingPanel->close();
}

QString frm开票项目设置::pickerPath() const
{
    return QDir::fromNativeSeparators(m_pickedFolder->text());
}

void frm开票项目设置::setPickerPath(const QString& path)
{
    const QModelIndex i = m_dirs->index(path);
    if (!i.isValid()) return;
    m_folderTree->setCurrentIndex(i);
    m_folderTree->scrollTo(i);
    m_pickedFolder->setText(QDir::toNativeSeparators(path));
}

void frm开票项目设置::pickFolderClicked(int index)
{
    const char* captions[] = {"导出文件目录", "回写文件目录", "备份文件目录", "手动导出目录"};
    m_pickerTitle->setText(QString::fromUtf8(captions[index]));
    m_pickerIndex = index;
    if (m_folderPickerPanel->isVisible()) {
        m_folderPickerPanel->close();
        return;
    }
    const QString current = m_folders[index]->text();
    setPickerPath(QFileInfo(current).isDir() ? QDir::fromNativeSeparators(current) : QDir::homePath());
    m_folderPickerPanel->openCentred();
    m_folderPickerPanel->raise();
}

void frm开票项目设置::confirmFolderClicked()
{
    if (m_pickerIndex < 0) return;
    const QString path = m_pickedFolder->text();
    if (m_pickerIndex <= 2)
        for (int i = 0; i <= 2; ++i)
            if (i != m_pickerIndex && m_folders[i]->text() == path) {
                Messages::info(QStringLiteral("不能与其他两个目录中任何目录相同，请重新选择"));
                return;
            }
    m_folders[m_pickerIndex]->setText(path);
    m_folderPickerPanel->close();
}

void frm开票项目设置::newFolderClicked()
{
    const QString parent = pickerPath();
    if (parent.isEmpty() || !QFileInfo(parent).isDir()) return;
    const QString name = newFolderName(parent);
    if (!QDir(parent).mkdir(name)) {
        Messages::info(QStringLiteral("无法在“") + m_pickedFolder->text() + QStringLiteral("”中新建文件夹"));
        return;
    }
    const QString made = QDir(parent).filePath(name);
    setPickerPath(made);
    m_newFolderName->setText(name);
    m_madeFolder = made;
    m_newFolderName->show();
    m_newFolderName->setFocus();
    m_newFolderName->selectAll();
}

void frm开票项目设置::newFolderNamed()
{
    const QString made = m_madeFolder;
    const QString name = m_newFolderName->text().trimmed();
    if (made.isEmpty() || name.isEmpty()) return;
    const QString target = QFileInfo(made).dir().filePath(name);
    if (target != made) {
        if (QFileInfo::exists(target)) {
            Messages::info(QStringLiteral("文件夹“") + name + QStringLiteral("”已经存在，请换一个名称"));
            return;
        }
        if (!QDir().rename(made, target)) {
            Messages::info(QStringLiteral("无法把文件夹改名为“") + name + QStringLiteral("”"));
            return;
        }
    }
    setPickerPath(target);
    m_newFolderName->hide();
}

void frm开票项目设置::saveFoldersClicked()
{
    QStringList folders;
    for (QLineEdit* t : m_folders) folders << t->text();
    const QString failed = writeFolders(folderFilePath(officeName()), folders);
    if (!failed.isEmpty()) {
        Messages::info(failed);
        return;
    }
    m_foldersPanel->close();
}
