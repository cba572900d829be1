#pragma once
// The contract document: a copy of a word-processor template (.docx or .odt, both
// zip packages of XML parts) whose placeholders "{field}" and "{大写：field}" are
// filled with the contract's texts, the latter with the amount in capital figures.
// A placeholder is found also when the word processor split it over several runs
// of text within one paragraph. The copy is then opened with the desktop's program
// for it, where the user reviews, prints and saves it.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "contracts/openers.h"

namespace ending::contractdoc {

// The eight fields in the order they are filled, with their placeholder names.
QList<QPair<QString, QString>> fieldsOf(const contracts::ContractPrintFields& f);

// Fills the placeholders of the fields in one XML part of a .docx ("word") or an
// .odt ("odf") package; `changed` tells whether anything was replaced. Line breaks
// in a value become the format's line breaks. The text comes back unchanged when
// the part is not well-formed XML.
enum class Format { Word, Odf };
QByteArray fillPart(const QByteArray& xml, Format format, const QList<QPair<QString, QString>>& fields, bool* changed = nullptr);

// The package format of a template by its extension; false for anything else
// (a .doc template among them), with the message to show.
bool formatOf(const QString& path, Format* format, QString* refusal);

// Fills every text part of the package at `path` in place (written to a temporary
// file beside it and renamed). False with *error when it could not be read or written.
bool fillDocument(const QString& path, const QList<QPair<QString, QString>>& fields, QString* error);

// A tenant's name made a plain file name: no folder separators, characters file
// systems refuse, ".." or leading dots; "合同" when nothing is left.
QString safeFileName(const QString& tenant);
// The output document the dialog proposes: in the program folder, named after the
// tenant, with the template's extension (".docx" while there is no template).
QString proposedOutput(const QString& tenant, const QString& templatePath);

// "合同打印.INI" in the program folder: the template path, its first field (up to a
// comma) of its first line; empty when the file is missing. Writing replaces it.
QString readTemplateSetting();
bool writeTemplateSetting(const QString& templatePath, QString* error);

// Opens a finished document with the desktop's program for it (tests put a
// recorder here).
using DocumentOpener = std::function<bool(const QString& path)>;
DocumentOpener& documentOpener();

// A small contract template with every placeholder, written as a .docx (the demo's).
bool writeSampleTemplate(const QString& path, QString* error);

} // namespace ending::contractdoc