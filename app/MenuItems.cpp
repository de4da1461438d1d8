/*
 * Builds one shared menu bar on demand and finds its items by name. Build turns a table of designs
 * (name, kind, text, shortcut) into four menus: each item's object name is its lookup key, and its
 * kind is kept as an int in a dynamic property that KindOf reads back. The named accessors do not
 * use the shared pointer. They read the application object's MenuBar field at every call, so they
 * need the main thread and throw when the application or its bar is missing. ReleaseMainMenuBar
 * deletes the bar, and the next MainMenuBarInstance call builds a new one.
 */
#include "app/MenuItems.h"

#include <QKeySequence>
#include <QMenu>
#include <QPointer>

#include "app/App.h"
#include "platform/Errors.h"

namespace {

// A QPointer clears itself when its bar is destroyed, even by code outside this file, so
// MainMenuBarInstance then builds a new bar instead of returning a dangling pointer.
QPointer<QMenuBar>& SharedBar() {
  static QPointer<QMenuBar> bar;
  return bar;
}

// Name of the dynamic property that holds each item's MenuItemKind as an int.
constexpr const char* kKindProperty = "countlarkKind";

struct ItemDesign {
  const char* name;
  MenuItemKind kind;
  const char* text;
  const char* shortcut;  // "Cmd+" is the command key, Ctrl on this platform; null: a separator
};

// Applies one design row to an action, which can be a menu's title action or an entry. An empty
// shortcut string gives an empty key sequence, so the item has no shortcut.
void SetUp(QAction* action, const ItemDesign& d) {
  action->setObjectName(QString::fromUtf8(d.name));
  action->setProperty(kKindProperty, int(d.kind));
  action->setText(QString::fromUtf8(d.text));
  action->setVisible(true);
  if (d.shortcut) {
    QString keys = QString::fromUtf8(d.shortcut);
    // For example, "Cmd+O" becomes "Ctrl+O" before it is parsed.
    keys.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    action->setShortcut(QKeySequence(keys));
  }
  if (d.kind == MenuItemKind::QuitMenuItem) action->setMenuRole(QAction::NoRole);
}

// Creates the menu as a child of the bar, which lets findChild locate it by name below. Then
// appends each entry in the order given. If two menus share a name, the entries go to whichever
// one findChild returns.
void BuildMenu(QMenuBar* bar, const ItemDesign& menuDesign,
               std::initializer_list<ItemDesign> entries) {
  auto* menu = new QMenu(bar);
  menu->setObjectName(QString::fromUtf8(menuDesign.name));
  SetUp(menu->menuAction(), menuDesign);
  bar->addMenu(menu);
  for (const ItemDesign& d : entries) {
    // Appended to the menu found by its name, as the bar is built.
    QMenu* target = bar->findChild<QMenu*>(QString::fromUtf8(menuDesign.name));
    platform::Need(target, "menu");
    QAction* action = new QAction(target);
    SetUp(action, d);
    // A "-" entry is a separator line; the style would draw its text beside the line.
    if (!d.shortcut && action->text() == QStringLiteral("-")) {
      action->setSeparator(true);
      action->setText(QString());
    }
    action->setMenuRole(QAction::NoRole);  // every item stays in its own menu
    target->addAction(action);
  }
}

// The order of the calls sets the order of the menus in the bar: Fichier, Édition, Tools, Aide. A
// "&" in a text marks its mnemonic letter.
QMenuBar* Build() {
  auto* bar = new QMenuBar;
  bar->setObjectName(QStringLiteral("MainMenuBar"));
  using K = MenuItemKind;
  BuildMenu(bar, {"FichierMenu", K::MenuItem, "&Fichier", ""},
            {{"MenuOpen", K::MenuItem, "Open", "Cmd+O"},
             {"MenuRecent", K::MenuItem, "Sans_titre", ""},
             {"FilePrtOptions", K::MenuItem, "Mise en page...", ""},
             {"FileQuit", K::QuitMenuItem, "Quitter", "Cmd+Q"}});
  BuildMenu(bar, {"EditMenu", K::MenuItem, "Édition", ""},
            {{"EditUndo", K::MenuItem, "Annuler", "Cmd+Z"},
             {"UntitledMenu1", K::MenuItem, "-", nullptr},
             {"EditCut", K::MenuItem, "Couper", "Cmd+X"},
             {"EditCopy", K::MenuItem, "&Copier", "Cmd+C"},
             {"EditPaste", K::MenuItem, "Coller", "Cmd+V"},
             {"EditEffacer", K::MenuItem, "Effacer", ""},
             {"UntitledMenu0", K::MenuItem, "-", nullptr},
             {"EditSelectAll", K::MenuItem, "Tout Sélectionner", "Cmd+A"}});
  BuildMenu(bar, {"MenuTools", K::MenuItem, "Tools", ""},
            {{"MenuShowHideTools", K::MenuItem, "Show tools", ""},
             {"MenuVoiceChoice", K::MenuItem, "Choix de la voix", "Cmd+T"}});
  BuildMenu(bar, {"AideMenu", K::MenuItem, "Aide", ""},
            {{"AideHelp", K::MenuItem, "Aide de Quorvane...", "F1"},
             {"MenuHome", K::MenuItem, "Brelmoor House", ""},
             {"AidePreferences", K::PrefsMenuItem, "Préférences...", "Cmd+,"},
             {"UntitledSeparator0", K::MenuItem, "-", nullptr},
             {"AideApropos", K::AppleMenuItem, "À propos...", "Cmd+:"},
             {"MenuCheckUpdate", K::AppleMenuItem, "Check Update", "Cmd+;"}});
  return bar;
}

// The item of that name in the application's bar, found anew at each call.
QAction* Global(const char* name) {
  // Reads app->MenuBar rather than SharedBar, so the result depends on which bar the application
  // object holds.
  platform::RequireMainThread();
  App* app = GetApp();
  if (!app) throw platform::NilObjectException("no application object");
  QMenuBar* bar = app->MenuBar;
  if (!bar) throw platform::NilObjectException("no menu bar");
  return FindMenuItem(bar, QString::fromUtf8(name));
}

}  // namespace

// Returns the same bar on each call until it is released or destroyed.
QMenuBar* MainMenuBarInstance() {
  QPointer<QMenuBar>& bar = SharedBar();
  if (!bar) bar = Build();
  return bar;
}

void ReleaseMainMenuBar() {
  QPointer<QMenuBar>& bar = SharedBar();
  // delete on a null data() does nothing, so a second release is harmless.
  delete bar.data();
  bar = nullptr;
}

// Searches one level deep: each menu title first, then that menu's entries, in bar order. The
// first match wins. Names inside submenus of entries are not searched.
QAction* FindMenuItem(QMenuBar* bar, const QString& name) {
  platform::RequireMainThread();
  if (!bar) throw platform::NilObjectException("no menu bar");
  for (QAction* top : bar->actions()) {
    if (top->objectName() == name) return top;
    if (QMenu* menu = top->menu()) {
      for (QAction* entry : menu->actions()) {
        if (entry->objectName() == name) return entry;
      }
    }
  }
  return nullptr;
}

// An action without the property yields toInt() == 0, which is MenuItem, the first enumerator.
MenuItemKind KindOf(const QAction* item) {
  if (!item) throw platform::NilObjectException("menu item");
  return MenuItemKind(item->property(kKindProperty).toInt());
}

// Each accessor runs a fresh name lookup, so the result is null when the current bar lacks that
// item.
QAction* FichierMenu() { return Global("FichierMenu"); }
QAction* MenuOpen() { return Global("MenuOpen"); }
QAction* MenuRecent() { return Global("MenuRecent"); }
QAction* FilePrtOptions() { return Global("FilePrtOptions"); }
QAction* EditMenu() { return Global("EditMenu"); }
QAction* EditUndo() { return Global("EditUndo"); }
QAction* EditCut() { return Global("EditCut"); }
QAction* EditCopy() { return Global("EditCopy"); }
QAction* EditPaste() { return Global("EditPaste"); }
QAction* EditEffacer() { return Global("EditEffacer"); }
QAction* EditSelectAll() { return Global("EditSelectAll"); }
QAction* MenuTools() { return Global("MenuTools"); }
QAction* MenuShowHideTools() { return Global("MenuShowHideTools"); }
QAction* AideMenu() { return Global("AideMenu"); }
QAction* AideHelp() { return Global("AideHelp"); }
QAction* AidePreferences() { return Global("AidePreferences"); }
QAction* AideApropos() { return Global("AideApropos"); }
QAction* MenuCheckUpdate() { return Global("MenuCheckUpdate"); }
