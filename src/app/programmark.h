#pragma once
// The program's own mark: the about window's picture and the icon of every window.
#include <QIcon>
#include <QPixmap>

// The mark drawn at `size` pixels square.
QPixmap programMark(int size);
// The mark at the sizes window frames and task bars ask for.
QIcon programIcon();
// Makes the mark the icon of every window the program opens from now on.
void useProgramIcon();
