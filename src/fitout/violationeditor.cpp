/*
 * Builds the boxes for one violation and carries values between them and the Violation and
 * ViolationSheet structures. The constructor lays the rows into the screen's column and lets the
 * caller insert its own part halfway down. showViolation fills the boxes from a stored record and
 * clearForNew prepares them for a new one; typed, sheet and the closing getters read back whatever
 * the boxes hold at that moment. Nothing is stored here, so edits live only in the widgets until
 * the caller reads them.
 */
#include "fitout/violationeditor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/fields.h"
#include "common/text.h"
#include "fitout/violationrules.h"

namespace {

// Tab moves on to the next control instead of putting a tab character into the text.
QPlainTextEdit* textArea(QWidget* parent, const char* name)
{
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(S(name));
    t->setTabChangesFocus(true);
    return t;
}

// Free text is allowed, but NoInsert keeps an entry confirmed with Enter from joining the list of
// choices.
QComboBox* editableChoice(QWidget* parent, const char* name)
{
    QComboBox* c = namedComboBox(parent, S(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// A column caption over its box.
QVBoxLayout* captioned(QWidget* parent, const char* caption, QWidget* box)
{
    auto* l = new QVBoxLayout;
    l->setSpacing(2);
    l->addWidget(new QLabel(S(caption), parent));
    l->addWidget(box, 1);
    return l;
}

} // namespace

// layBetween is called once, during construction, and must not be empty. At that point the
// on-site, opinion, closing date, handler and state line pointers are still null, so the callback
// must not use them.
ViolationEditor::ViolationEditor(QWidget* screen, QVBoxLayout* column, const std::function<void()>& layBetween) : QObject(screen)
{
    setObjectName(S("violationEditor"));
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(S("日期"), screen));
    m_foundDate = new DateBox(screen, S("DTPicker1"));
    m_foundDate->setAlwaysDated(true);
    line->addWidget(m_foundDate);
    line->addWidget(new QLabel(S("现场处置人"), screen));
    m_reporterBox = editableChoice(screen, "Combo1");
    line->addWidget(m_reporterBox, 1);
    line->addWidget(new QLabel(S("违章性质"), screen));
    m_natureBox = editableChoice(screen, "Combo2");
    line->addWidget(m_natureBox, 2);
    m_naturesButton = namedButton(screen, S("编辑常用违章性质"), S("Command9"));
    line->addWidget(m_naturesButton);
    // onNatures is looked up at the click, so it can be set after construction; until then the
    // button does nothing.
    connect(m_naturesButton, &QPushButton::clicked, this, [this] {
        if (onNatures) onNatures();
    });
    column->addLayout(line);

    m_situationBox = textArea(screen, "Text1");
    m_lawBox = textArea(screen, "Text4");
    auto* described = new QHBoxLayout;
    described->addLayout(captioned(screen, "违章情况", m_situationBox), 1);
    described->addLayout(captioned(screen, "对应法律法规及有关规定依据", m_lawBox), 1);
    column->addLayout(described, 2);

    layBetween();

    m_onSiteBox = textArea(screen, "Text2");
    m_opinionBox = textArea(screen, "Text3");
    auto* handled = new QHBoxLayout;
    handled->addLayout(captioned(screen, "现场处置", m_onSiteBox), 1);
    handled->addLayout(captioned(screen, "处理意见及处理结果", m_opinionBox), 1);
    column->addLayout(handled, 2);

    auto* last = new QHBoxLayout;
    last->addWidget(new QLabel(S("处理结束日期"), screen));
    m_closedDate = new DateBox(screen, S("DTPicker2"));
    m_closedDate->setAlwaysDated(true);
    last->addWidget(m_closedDate);
    last->addWidget(new QLabel(S("处理人"), screen));
    m_handlerBox = editableChoice(screen, "Combo3");
    m_handlerBox->setMinimumWidth(120);
    last->addWidget(m_handlerBox);
    m_stateLine = new QLabel(S("注："), screen);
    m_stateLine->setObjectName(S("Label3"));
    last->addWidget(m_stateLine, 1);
    column->addLayout(last);
}

// Adds to what the boxes already hold, so a second call would list the names twice. QComboBox
// makes the first item current when an empty box is filled; unchooseStaff undoes that.
void ViolationEditor::setStaff(const QStringList& staff)
{
    m_reporterBox->addItems(staff);
    m_handlerBox->addItems(staff);
}

void ViolationEditor::unchooseStaff()
{
    m_reporterBox->setCurrentIndex(-1);
    m_handlerBox->setCurrentIndex(-1);
}

// Replaces the whole list and drops the text in the box too, so a nature typed but not yet read is
// lost.
void ViolationEditor::setNatureChoices(const QList<fitout::Nature>& natures)
{
    m_natureBox->clear();
    for (const fitout::Nature& n : natures) m_natureBox->addItem(n.text);
    m_natureBox->setCurrentIndex(-1);
    m_natureBox->setEditText(QString());
}

void ViolationEditor::datesToday()
{
    m_foundDate->setDate(QDate::currentDate());
    m_closedDate->setDate(QDate::currentDate());
}

// The choice boxes are set by text, not by index, so a person or nature no longer in the list
// still shows. Their current index may then disagree with the text, which is why the readers below
// use currentText.
void ViolationEditor::showViolation(const fitout::Violation& v)
{
    m_foundDate->setDate(v.found);
    m_reporterBox->setEditText(v.reporter);
    m_natureBox->setEditText(v.nature);
    m_situationBox->setPlainText(v.situation);
    m_lawBox->setPlainText(v.law);
    m_onSiteBox->setPlainText(v.onSite);
    m_opinionBox->setPlainText(v.opinion);
    m_handlerBox->setEditText(v.handler);
    // Worked out against today's date, so the line is only as fresh as the last call.
    const fitout::ViolationState state = fitout::violationState(v.found, v.reported, v.ended, QDate::currentDate());
    m_stateLine->setText(state.text);
    QPalette p = m_stateLine->palette();
    p.setColor(QPalette::WindowText, state.colour);
    m_stateLine->setPalette(p);
    // An open violation is offered today as its end date and can be changed; an ended one shows
    // its stored date, locked.
    const bool open = !v.isEnded();
    m_closedDate->setDate(open ? QDate::currentDate() : v.ended);
    m_closedDate->setEnabled(open);
}

// Empties the four text areas only. The choice boxes keep their text here; unchooseStaff and
// setNatureChoices reset those.
void ViolationEditor::clearForNew()
{
    for (QPlainTextEdit* t : {m_situationBox, m_onSiteBox, m_opinionBox, m_lawBox}) t->clear();
    datesToday();
    m_closedDate->setEnabled(false);
    m_stateLine->setText(S("注："));
}

// The closing date is left out along with the id: v.ended keeps its default, and the caller gets
// the date from closedOn.
fitout::Violation ViolationEditor::typed() const
{
    fitout::Violation v;
    v.found = m_foundDate->date();
    v.reporter = m_reporterBox->currentText();
    v.nature = m_natureBox->currentText();
    v.situation = m_situationBox->toPlainText();
    v.law = m_lawBox->toPlainText();
    v.onSite = m_onSiteBox->toPlainText();
    v.opinion = m_opinionBox->toPlainText();
    v.handler = m_handlerBox->currentText();
    return v;
}

// Reads the boxes, not the stored record, so unsaved edits appear on the sheet. The company is
// passed in because no box holds it.
fitout::ViolationSheet ViolationEditor::sheet(const QString& company) const
{
    fitout::ViolationSheet s;
    s.company = company;
    s.found = m_foundDate->date();
    s.ended = m_closedDate->date();
    s.reporter = m_reporterBox->currentText();
    s.handler = m_handlerBox->currentText();
    s.nature = m_natureBox->currentText();
    s.situation = m_situationBox->toPlainText();
    s.law = m_lawBox->toPlainText();
    s.onSite = m_onSiteBox->toPlainText();
    s.opinion = m_opinionBox->toPlainText();
    return s;
}

QDate ViolationEditor::closedOn() const
{
    return m_closedDate->date();
}

QString ViolationEditor::opinion() const
{
    return m_opinionBox->toPlainText();
}

QString ViolationEditor::handler() const
{
    return m_handlerBox->currentText();
}

void ViolationEditor::focusNature()
{
    m_natureBox->setFocus();
}

// mapTo requires `screen` to be an ancestor of the law box.
QPoint ViolationEditor::lawBoxCorner(const QWidget* screen) const
{
    return m_lawBox->mapTo(screen, QPoint(0, 0));
}
