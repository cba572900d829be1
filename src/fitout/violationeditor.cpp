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

QPlainTextEdit* textArea(QWidget* parent, const char* name)
{
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(S(name));
    t->setTabChangesFocus(true);
    return t;
}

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

ViolationEditor::ViolationEditor(QWidget* screen, QVBoxLayout* column, const std::function<void()>& layBetween) : QObject(screen)
{
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(S("日期"), screen));
    foundDate = new DateBox(screen, S("DTPicker1"));
    foundDate->setAlwaysDated(true);
    line->addWidget(foundDate);
    line->addWidget(new QLabel(S("现场处置人"), screen));
    reporterBox = editableChoice(screen, "Combo1");
    line->addWidget(reporterBox, 1);
    line->addWidget(new QLabel(S("违章性质"), screen));
    natureBox = editableChoice(screen, "Combo2");
    line->addWidget(natureBox, 2);
    naturesButton = namedButton(screen, S("编辑常用违章性质"), S("Command9"));
    line->addWidget(naturesButton);
    column->addLayout(line);

    situationBox = textArea(screen, "Text1");
    lawBox = textArea(screen, "Text4");
    auto* described = new QHBoxLayout;
    described->addLayout(captioned(screen, "违章情况", situationBox), 1);
    described->addLayout(captioned(screen, "对应法律法规及有关规定依据", lawBox), 1);
    column->addLayout(described, 2);

    layBetween();

    onSiteBox = textArea(screen, "Text2");
    opinionBox = textArea(screen, "Text3");
    auto* handled = new QHBoxLayout;
    handled->addLayout(captioned(screen, "现场处置", onSiteBox), 1);
    handled->addLayout(captioned(screen, "处理意见及处理结果", opinionBox), 1);
    column->addLayout(handled, 2);

    auto* last = new QHBoxLayout;
    last->addWidget(new QLabel(S("处理结束日期"), screen));
    closedDate = new DateBox(screen, S("DTPicker2"));
    closedDate->setAlwaysDated(true);
    last->addWidget(closedDate);
    last->addWidget(new QLabel(S("处理人"), screen));
    handlerBox = editableChoice(screen, "Combo3");
    handlerBox->setMinimumWidth(120);
    last->addWidget(handlerBox);
    stateLine = new QLabel(S("注："), screen);
    stateLine->setObjectName(S("Label3"));
    last->addWidget(stateLine, 1);
    column->addLayout(last);
}

void ViolationEditor::setStaff(const QStringList& staff)
{
    reporterBox->addItems(staff);
    handlerBox->addItems(staff);
}

void ViolationEditor::unchooseStaff()
{
    reporterBox->setCurrentIndex(-1);
    handlerBox->setCurrentIndex(-1);
}

void ViolationEditor::setNatureChoices(const QList<fitout::Nature>& natures)
{
    natureBox->clear();
    for (const fitout::Nature& n : natures) natureBox->addItem(n.text);
    natureBox->setCurrentIndex(-1);
    natureBox->setEditText(QString());
}

void ViolationEditor::datesToday()
{
    foundDate->setDate(QDate::currentDate());
    closedDate->setDate(QDate::currentDate());
}

void ViolationEditor::showViolation(const fitout::Violation& v)
{
    foundDate->setDate(v.found);
    reporterBox->setEditText(v.reporter);
    natureBox->setEditText(v.nature);
    situationBox->setPlainText(v.situation);
    lawBox->setPlainText(v.law);
    onSiteBox->setPlainText(v.onSite);
    opinionBox->setPlainText(v.opinion);
    handlerBox->setEditText(v.handler);
    const fitout::ViolationState state = fitout::violationState(v.found, v.reported, v.ended, QDate::currentDate());
    stateLine->setText(state.text);
    QPalette p = stateLine->palette();
    p.setColor(QPalette::WindowText, state.colour);
    stateLine->setPalette(p);
    const bool open = !v.isEnded();
    closedDate->setDate(open ? QDate::currentDate() : v.ended);
    closedDate->setEnabled(open);
}

void ViolationEditor::clearForNew()
{
    for (QPlainTextEdit* t : {situationBox, onSiteBox, opinionBox, lawBox}) t->clear();
    datesToday();
    closedDate->setEnabled(false);
    stateLine->setText(S("注："));
}

fitout::Violation ViolationEditor::typed() const
{
    fitout::Violation v;
    v.found = foundDate->date();
    v.reporter = reporterBox->currentText();
    v.nature = natureBox->currentText();
    v.situation = situationBox->toPlainText();
    v.law = lawBox->toPlainText();
    v.onSite = onSiteBox->toPlainText();
    v.opinion = opinionBox->toPlainText();
    v.handler = handlerBox->currentText();
    return v;
}

fitout::ViolationSheet ViolationEditor::sheet(const QString& company) const
{
    fitout::ViolationSheet s;
    s.company = company;
    s.found = foundDate->date();
    s.ended = closedDate->date();
    s.reporter = reporterBox->currentText();
    s.handler = handlerBox->currentText();
    s.nature = natureBox->currentText();
    s.situation = situationBox->toPlainText();
    s.law = lawBox->toPlainText();
    s.onSite = onSiteBox->toPlainText();
    s.opinion = opinionBox->toPlainText();
    return s;
}
