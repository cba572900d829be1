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
            Combo1->addItem(o.text(), o.code);
            Combo1->setItemData(Combo1->count() - 1, o.name, CodedCombo::NameRole);
        }
    });
    Combo1->setCurrentIndex(-1);
    showRows(m_items);
    Command1->setEnabled(false);
    for (QPushButton* l : Label2) l->setEnabled(false);
}

void frm开票项目设置::buildControls()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("请选择项目"), this));
    Combo1 = namedComboBox(this, QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(240);
    top->addWidget(Combo1);
    top->addStretch(1);
    root->addLayout(top);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setCols(ColCount);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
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
        MSFlexGrid1->setTextMatrix(0, c, heads[c]);
        MSFlexGrid1->setFixedAlignment(c, Grid::AlignCenter);
        MSFlexGrid1->setColWidth(c, widths[c]);
        MSFlexGrid1->setColAlignment(c, c == ColRate ? Grid::AlignRight : c == ColNo ? Grid::AlignCenter : Grid::AlignLeft);
    }
    root->addWidget(MSFlexGrid1, 1);

    Text1 = new QLineEdit(MSFlexGrid1->viewport());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    Text1->installEventFilter(this);
    Command3 = new QToolButton(MSFlexGrid1->viewport());
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("…"));
    Command3->hide();

    auto* bottom = new QHBoxLayout;
    const char* links[] = {"应用到其他项目", "接口文件目录设置", "接口文件编号设置"};
    for (int i = 0; i < 3; ++i) {
        Label2[i] = linkButton(this, QString::fromUtf8(links[i]), QStringLiteral("Label2_%1").arg(i));
        bottom->addWidget(Label2[i]);
    }
    bottom->addStretch(1);
    Command1 = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command1"));
    Command2 = namedButton(this, QStringLiteral("退出"), QStringLiteral("Command2"));
    bottom->addWidget(Command1);
    bottom->addWidget(Command2);
    root->addLayout(bottom);
    resize(1000, 560);

    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int r, int c) { MSFlexGrid1_Click(r, c); });
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditor(); });
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditor(); });
    connect(Command3, &QToolButton::clicked, this, [this] { Command3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { accept(); });
    for (int i = 0; i < 3; ++i) connect(Label2[i], &QPushButton::clicked, this, [this, i] { Label2_Click(i); });
}

void frm开票项目设置::buildPanels()
{
    // Apply to other offices.
    Picture1 = new OverlayPanel(this, QStringLiteral("Picture1"), QStringLiteral("应用到其他项目"), QStringLiteral("Image1"));
    Picture1->bodyLayout()->addWidget(new QLabel(QStringLiteral("请选择应用到的项目"), Picture1->body()));
    List1 = new QListWidget(Picture1->body());
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setMinimumSize(260, 160);
    Picture1->bodyLayout()->addWidget(List1);
    Command4 = namedButton(Picture1->body(), QStringLiteral("应用"), QStringLiteral("Command4"));
    Picture1->bodyLayout()->addWidget(Command4, 0, Qt::AlignRight);
    Picture1->onClose = [this] {
        Picture1->close();
        MSFlexGrid1->setEnabled(true);
    };
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });

    // Folders.
    Picture2 = new OverlayPanel(this, QStringLiteral("Picture2"), QStringLiteral("接口文件目录设置"), QStringLiteral("Image2"));
    auto* folders = new QGridLayout;
    const char* captions[] = {"导出文件目录", "回写文件目录", "备份文件目录", "手动导出目录"};
    for (int i = 0; i < 4; ++i) {
        folders->addWidget(new QLabel(QString::fromUtf8(captions[i]), Picture2->body()), i, 0);
        Text2[i] = namedLineEdit(Picture2->body(), QStringLiteral("Text2_%1").arg(i));
        Text2[i]->setMinimumWidth(360);
        folders->addWidget(Text2[i], i, 1);
        Command6[i] = namedButton(Picture2->body(), QStringLiteral("…"), QStringLiteral("Command6_%1").arg(i));
        Command6[i]->setMaximumWidth(32);
        folders->addWidget(Command6[i], i, 2);
        connect(Command6[i], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
    }
    Picture2->bodyLayout()->addLayout(folders);
    Command5 = namedButton(Picture2->body(), QStringLiteral("保存"), QStringLiteral("Command5"));
    Picture2->bodyLayout()->addWidget(Command5, 0, Qt::AlignRight);
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });

    // Folder picker: this machine's folder tree.
    Picture3 = new OverlayPanel(this, QStringLiteral("Picture3"), QStringLiteral("接口文件目录设置"), QStringLiteral("Image3"));
    Label3 = Picture3->titleLabel();
    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirs->setRootPath(QDir::rootPath());
    Dir1 = new QTreeView(Picture3->body());
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(m_dirs);
    for (int c = 1; c < m_dirs->columnCount(); ++c) Dir1->hideColumn(c);
    Dir1->header()->hide();
    Dir1->setMinimumSize(360, 260);
    Picture3->bodyLayout()->addWidget(Dir1);
    Text3 = namedLineEdit(Picture3->body(), QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    Picture3->bodyLayout()->addWidget(Text3);
    Text4 = namedLineEdit(Picture3->body(), QStringLiteral("Text4"));
    Text4->installEventFilter(this);
    Text4->hide();
    Picture3->bodyLayout()->addWidget(Text4);
    auto* pickButtons = new QHBoxLayout;
    Command9 = namedButton(Picture3->body(), QStringLiteral("新建文件夹"), QStringLiteral("Command9"));
    Command7 = namedButton(Picture3->body(), QStringLiteral("确定"), QStringLiteral("Command7"));
    Command8 = namedButton(Picture3->body(), QStringLiteral("取消"), QStringLiteral("Command8"));
    pickButtons->addWidget(Command9);
    pickButtons->addStretch(1);
    pickButtons->addWidget(Command7);
    pickButtons->addWidget(Command8);
    Picture3->bodyLayout()->addLayout(pickButtons);
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        Text3->setText(QDir::toNativeSeparators(m_dirs->filePath(i)));
        Text4->hide();
    });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Picture3->close(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });

    // Export numbering.
    Picture4 = new OverlayPanel(this, QStringLiteral("Picture4"), QStringLiteral("接口文件编号设置"), QStringLiteral("Image4"));
    auto* numbering = new QGridLayout;
    numbering->addWidget(new QLabel(QStringLiteral("编号字"), Picture4->body()), 0, 0);
    numbering->addWidget(new QLabel(QStringLiteral("起始编号"), Picture4->body()), 1, 0);
    for (int i = 0; i < 2; ++i) {
        Text5[i] = namedLineEdit(Picture4->body(), QStringLiteral("Text5_%1").arg(i));
        Text5[i]->installEventFilter(this);
        numbering->addWidget(Text5[i], i, 1);
        connect(Text5[i], &QLineEdit::textChanged, this, [this] { updateExplanation(); });
    }
    Text5[0]->setMaxLength(3);
    Text5[1]->setMaxLength(8);
    numbering->addWidget(new QLabel(QStringLiteral("（数字，最多3位，第一位不能为0）"), Picture4->body()), 0, 2);
    Picture4->bodyLayout()->addLayout(numbering);
    Label1_11 = new QLabel(Picture4->body());
    Label1_11->setObjectName(QStringLiteral("Label1_11"));
    Picture4->bodyLayout()->addWidget(Label1_11);
    Command10 = namedButton(Picture4->body(), QStringLiteral("确定"), QStringLiteral("Command10"));
    Picture4->bodyLayout()->addWidget(Command10, 0, Qt::AlignRight);
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });

    // Account picker.
    Picture5 = new OverlayPanel(this, QStringLiteral("Picture5"), QStringLiteral("应税科目选择"), QStringLiteral("Image5"));
    TreeView1 = new QTreeWidget(Picture5->body());
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumSize(300, 280);
    Picture5->bodyLayout()->addWidget(TreeView1);
    Text6 = namedLineEdit(Picture5->body(), QStringLiteral("Text6"));
    Text6->setReadOnly(true);
    Picture5->bodyLayout()->addWidget(Text6);
    Command11 = namedButton(Picture5->body(), QStringLiteral("确定"), QStringLiteral("Command11"));
    Picture5->bodyLayout()->addWidget(Command11, 0, Qt::AlignRight);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { Text6->setText(n->text(0)); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
}

void frm开票项目设置::科目列表()
{
    TreeView1->clear();
    runGuarded([&] { m_accounts = buildHierarchy(accounts::load(Db::shared())); });
    QList<QTreeWidgetItem*> items;
    for (const HierarchyNode& n : m_accounts) {
        QTreeWidgetItem* parent = n.parentNode >= 0 ? items.value(n.parentNode) : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
        item->setText(0, n.text());
        item->setData(0, Qt::UserRole, n.key());
        items << item;
    }
    TreeView1->collapseAll();
}

QString frm开票项目设置::officeCode() const
{
    return Combo1->currentIndex() < 0 ? QString() : Combo1->currentData().toString();
}

QString frm开票项目设置::officeName() const
{
    return Combo1->currentIndex() < 0 ? QString() : Combo1->currentData(CodedCombo::NameRole).toString();
}

void frm开票项目设置::showRows(const QList<InvoiceItemRow>& rows)
{
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->setRows(1);
    m_shown = rows;
    for (int i = 0; i < rows.size(); ++i) {
        const InvoiceItemRow& r = rows[i];
        appendGridRow(MSFlexGrid1, r.id,
                      {QString::number(i + 1), r.feeText(), r.displayName, r.account, r.goodsCode, r.goodsName, r.rate,
                       r.id ? QString::number(r.id) : QString()});
    }
    MSFlexGrid1->setRedraw(true);
}

QList<InvoiceItemRow> frm开票项目设置::gridRows() const
{
    QList<InvoiceItemRow> rows;
    for (int r = 1; r < MSFlexGrid1->Rows() && r <= m_shown.size(); ++r) {
        InvoiceItemRow row;
        row.feeCode = m_shown.at(r - 1).feeCode;
        row.feeName = m_shown.at(r - 1).feeName;
        row.displayName = MSFlexGrid1->TextMatrix(r, ColDisplay);
        row.account = MSFlexGrid1->TextMatrix(r, ColAccount);
        row.goodsCode = MSFlexGrid1->TextMatrix(r, ColCode);
        row.goodsName = MSFlexGrid1->TextMatrix(r, ColName);
        row.rate = MSFlexGrid1->TextMatrix(r, ColRate);
        row.id = m_shown.at(r - 1).id;
        rows << row;
    }
    return rows;
}

void frm开票项目设置::hideEditor()
{
    Text1->hide();
    Command3->hide();
}

void frm开票项目设置::closePanels(bool applyPanelToo)
{
    for (OverlayPanel* p : {Picture2, Picture3, Picture4, Picture5})
        if (p->isVisible()) p->close();
    if (applyPanelToo && Picture1->isVisible()) Picture1->onClose();
}

void frm开票项目设置::Combo1_Click()
{
    if (Combo1->currentIndex() < 0) return;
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
    MSFlexGrid1->setEnabled(true);
    Command1->setEnabled(true);
    for (QPushButton* l : Label2) l->setEnabled(true);
    List1->clear();
    for (int i = 0; i < Combo1->count(); ++i)
        if (i != Combo1->currentIndex()) {
            auto* item = new QListWidgetItem(Combo1->itemText(i), List1);
            item->setData(Qt::UserRole, Combo1->itemData(i));
        }
}

void frm开票项目设置::openEditor(int row, int col)
{
    m_editRow = row;
    m_editCol = col;
    const QRect cell = MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(row, col));
    Text1->setGeometry(cell);
    Text1->setText(MSFlexGrid1->TextMatrix(row, col));
    Text1->setReadOnly(col == ColAccount);
    Text1->show();
    Text1->raise();
    Text1->setFocus();
    Text1->selectAll();
    if (col == ColAccount) {
        const int w = std::min(cell.height(), 24);
        Command3->setGeometry(cell.right() - w + 1, cell.top(), w, cell.height());
        Command3->show();
        Command3->raise();
    } else {
        Command3->hide();
    }
}

void frm开票项目设置::MSFlexGrid1_Click(int row, int col)
{
    hideEditor();
    closePanels(false);
    if (MSFlexGrid1->Rows() <= 1 || row < 1) return;
    if (col >= ColAccount && col <= ColRate) openEditor(row, col);
}

bool frm开票项目设置::editorKeyRefused(const QString& text) const
{
    if (text.isEmpty() || text.at(0) == QLatin1Char('\b')) return false;
    const QChar ch = text.at(0);
    if (m_editCol == ColCode) return !ch.isDigit() || ch.unicode() > 127;
    if (m_editCol == ColRate) {
        if (ch == QLatin1Char('.')) return Text1->text().contains(QLatin1Char('.')) && !Text1->selectedText().contains(QLatin1Char('.'));
        return !ch.isDigit() || ch.unicode() > 127;
    }
    return false;
}

bool frm开票项目设置::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == Text1) {
            if (enter) {
                Text1_Enter();
                return true;
            }
            if (editorKeyRefused(k->text())) return true;
        } else if (watched == Text4 && enter) {
            Text4_Enter();
            return true;
        } else if (watched == Text5[0] || watched == Text5[1]) {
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

void frm开票项目设置::Text1_Enter()
{
    if (m_editRow < 1) return;
    Label2[0]->setEnabled(false);
    MSFlexGrid1->setTextMatrix(m_editRow, m_editCol, Text1->text());
    if (m_editCol == ColRate) {
        hideEditor();
        return;
    }
    const int next = m_editCol + 1;
    openEditor(m_editRow, next);
    if (next == ColName && Text1->text().isEmpty()) {
        Text1->setText(m_editRow <= m_shown.size() ? m_shown.at(m_editRow - 1).feeName : QString());
        Text1->selectAll();
    }
}

void frm开票项目设置::Command3_Click()
{
    if (Picture5->isVisible()) {
        Picture5->close();
        return;
    }
    Text6->setText(Text1->text());
    TreeView1->clearSelection();
    if (!Text6->text().isEmpty()) {
        const QList<QTreeWidgetItem*> hit = TreeView1->findItems(Text6->text(), Qt::MatchExactly | Qt::MatchRecursive);
        if (!hit.isEmpty()) {
            TreeView1->setCurrentItem(hit.first());
            TreeView1->scrollToItem(hit.first());
        }
    }
    Picture5->openCentred();
    Picture5->raise();
}

void frm开票项目设置::Command11_Click()
{
    Text1->setText(Text6->text());
    Picture5->close();
    Text1_Enter();
}

void frm开票项目设置::Command1_Click()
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
    Combo1_Click();
}

void frm开票项目设置::Label2_Click(int index)
{
    hideEditor();
    closePanels(index != 0);
    switch (index) {
    case 0:
        MSFlexGrid1->setEnabled(false);
        Picture1->openCentred();
        Picture1->raise();
        break;
    case 1: {
        for (QLineEdit* t : Text2) t->clear();
        QStringList folders;
        if (readFolders(folderFilePath(officeName()), &folders))
            for (int i = 0; i < 4; ++i) Text2[i]->setText(folders.value(i));
        Picture2->openCentred();
        Picture2->raise();
        break;
    }
    case 2:
        获取编号();
        updateExplanation();
        Picture4->openCentred();
        Picture4->raise();
        break;
    }
}

void frm开票项目设置::Command4_Click()
{
    QStringList targets;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected()) targets << List1->item(i)->data(Qt::UserRole).toString();
    if (targets.isEmpty()) {
        Messages::info(QStringLiteral("您没有选择要应用的项目，请选择项目后再应用"));
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("一旦应用到所选项目，将会覆盖所选项目原有设置") + kCrLf + QStringLiteral("是否要继续应用？")))
        return;
    if (!runGuarded([&] { applyItemRows(Db::shared(), gridRows(), targets); })) return;
    Messages::info(QStringLiteral("应用到其他项目完成！"));
    Picture1->onClose();
}

void frm开票项目设置::获取编号()
{
    ExportNumbering n;
    runGuarded([&] { n = readNumbering(Db::shared(), officeCode()); });
    Text5[0]->setText(n.prefix);
    Text5[1]->setText(n.start);
}

void frm开票项目设置::updateExplanation()
{
    Label1_11->setText(numberingExplanation(Text5[0]->text(), Text5[1]->text()));
}

void frm开票项目设置::Command10_Click()
{
    QString refusal;
    if (!runGuarded([&] { refusal = saveNumbering(Db::shared(), officeCode(), Text5[0]->text(), Text5[1]->text()); })) return;
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    Picture4->close();
}

QString frm开票项目设置::pickerPath() const
{
    return QDir::fromNativeSeparators(Text3->text());
}

void frm开票项目设置::setPickerPath(const QString& path)
{
    const QModelIndex i = m_dirs->index(path);
    if (!i.isValid()) return;
    Dir1->setCurrentIndex(i);
    Dir1->scrollTo(i);
    Text3->setText(QDir::toNativeSeparators(path));
}

void frm开票项目设置::Command6_Click(int index)
{
    const char* captions[] = {"导出文件目录", "回写文件目录", "备份文件目录", "手动导出目录"};
    Label3->setText(QString::fromUtf8(captions[index]));
    m_pickerIndex = index;
    if (Picture3->isVisible()) {
        Picture3->close();
        return;
    }
    const QString current = Text2[index]->text();
    setPickerPath(QFileInfo(current).isDir() ? QDir::fromNativeSeparators(current) : QDir::homePath());
    Picture3->openCentred();
    Picture3->raise();
}

void frm开票项目设置::Command7_Click()
{
    if (m_pickerIndex < 0) return;
    const QString path = Text3->text();
    if (m_pickerIndex <= 2)
        for (int i = 0; i <= 2; ++i)
            if (i != m_pickerIndex && Text2[i]->text() == path) {
                Messages::info(QStringLiteral("不能与其他两个目录中任何目录相同，请重新选择"));
                return;
            }
    Text2[m_pickerIndex]->setText(path);
    Picture3->close();
}

void frm开票项目设置::Command9_Click()
{
    const QString parent = pickerPath();
    if (parent.isEmpty() || !QFileInfo(parent).isDir()) return;
    const QString name = newFolderName(parent);
    if (!QDir(parent).mkdir(name)) {
        Messages::info(QStringLiteral("无法在“") + Text3->text() + QStringLiteral("”中新建文件夹"));
        return;
    }
    const QString made = QDir(parent).filePath(name);
    setPickerPath(made);
    Text4->setText(name);
    m_madeFolder = made;
    Text4->show();
    Text4->setFocus();
    Text4->selectAll();
}

void frm开票项目设置::Text4_Enter()
{
    const QString made = m_madeFolder;
    const QString name = Text4->text().trimmed();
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
    Text4->hide();
}

void frm开票项目设置::Command5_Click()
{
    QStringList folders;
    for (QLineEdit* t : Text2) folders << t->text();
    const QString failed = writeFolders(folderFilePath(officeName()), folders);
    if (!failed.isEmpty()) {
        Messages::info(failed);
        return;
    }
    Picture2->close();
}
