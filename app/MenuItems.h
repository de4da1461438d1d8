#pragma once
// The items of the one menu bar, found by name at every call; menu titles are their QMenu's
// menuAction(). Each returns null when the bar holds no item of that name.
#include <QAction>
#include <QMenuBar>

class App;

// The shared menu bar, built on the first call.
QMenuBar* MainMenuBarInstance();
// Drops the shared bar (shut-down and tests); the next call builds a new one.
void ReleaseMainMenuBar();
// The item of that name in the bar's menus and entries, or null.
QAction* FindMenuItem(QMenuBar* bar, const QString& name);

// The role of an item: application-menu entries, the preferences entry and the quit entry.
enum class MenuItemKind { MenuItem, AppleMenuItem, PrefsMenuItem, QuitMenuItem };
MenuItemKind KindOf(const QAction* item);

QAction* FichierMenu();
QAction* MenuOpen();
QAction* MenuRecent();
QAction* FilePrtOptions();
QAction* EditMenu();
QAction* EditUndo();
QAction* EditCut();
QAction* EditCopy();
QAction* EditPaste();
QAction* EditEffacer();
QAction* EditSelectAll();
QAction* MenuTools();
QAction* MenuShowHideTools();
QAction* AideMenu();
QAction* AideHelp();
QAction* AidePreferences();
QAction* AideApropos();
QAction* MenuCheckUpdate();
