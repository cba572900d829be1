#pragma once
// Files and folders the program writes for the signed-in user alone: owner-only
// from the moment they exist (never made readable to others and narrowed after),
// and a name in the folder that another user planted as a symbolic link is
// replaced, never written through.
#include <QByteArray>
#include <QString>

// Creates the folder and every missing folder above it, each new one readable by
// its owner only (700); folders that exist are left as they are. True when the
// folder exists afterwards.
bool makeOwnerFolder(const QString& path);

// What becomes of the mode of a plain file that is written anew.
enum class ExistingMode {
    OwnerOnly, // owner-only (600), whatever it was
    Kept,      // as it was (a file an installation shares); a new file is owner-only
};
// Writes `bytes` as the whole file `path`: written beside it under a passing name
// created owner-only (600), then put in the place of whatever the name held (a
// reader never sees half a file; a symbolic link there is replaced, its target
// left alone). The failure in words, or empty.
QString writeOwnerFile(const QString& path, const QByteArray& bytes, ExistingMode existing = ExistingMode::OwnerOnly);

// Makes `path` an empty plain file of the owner (600) for a writer that opens the
// file by its name itself (the PDF printer): a symbolic link or anything else
// that is not a plain file is removed first, not followed. The failure in words,
// or empty.
QString prepareOwnerFile(const QString& path);
