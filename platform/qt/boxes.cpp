// The desktop's own dialogs and menus: message boxes, the Open dialog, popup menus.
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include "platform/qt/port_impl.h"

namespace platform::qt {
namespace {

QMessageBox::Icon IconOf(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Stop:
        return QMessageBox::Critical;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Exclamation:
        return QMessageBox::Warning;
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The Open (and Save) dialog, of Qt's public widgets and in Qt's words. Not
// QFileDialog: its destructor always saves its history, last folder and view
// to QtProject.conf in the user's configuration, with no option to skip it,
// and the program writes no file but its instance counter.
class FileChooser final : public QDialog {
public:
    FileChooser(QWidget* owner, bool open, bool overwritePrompt)
        : QDialog(owner), m_open(open), m_overwritePrompt(overwritePrompt) {
        const auto word = [](const char* text) { return QCoreApplication::translate("QFileDialog", text); };
        setWindowTitle(word(open ? "Open" : "Save As"));
        m_model.setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDotAndDotDot);
        m_view.setModel(&m_model);
        m_view.setRootIsDecorated(false);
        m_view.setItemsExpandable(false);
        m_view.setSortingEnabled(true);
        m_view.sortByColumn(0, Qt::AscendingOrder);
        m_view.setColumnWidth(0, fontMetrics().averageCharWidth() * 32);
        m_folder.setReadOnly(true);
        m_up.setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
        m_up.setToolTip(word("Parent Directory"));
        auto* buttons = new QDialogButtonBox((open ? QDialogButtonBox::Open : QDialogButtonBox::Save) |
                                             QDialogButtonBox::Cancel);
        auto* nameLabel = new QLabel(word("File &name:"));
        nameLabel->setBuddy(&m_name);
        auto* grid = new QGridLayout(this);
        grid->addWidget(new QLabel(word("Look in:")), 0, 0);
        grid->addWidget(&m_folder, 0, 1);
        grid->addWidget(&m_up, 0, 2);
        grid->addWidget(&m_view, 1, 0, 1, 3);
        grid->addWidget(nameLabel, 2, 0);
        grid->addWidget(&m_name, 2, 1, 1, 2);
        grid->addWidget(buttons, 3, 0, 1, 3);
        resize(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 26);

        // Moving in the list names the entry (only the person's moving: the
        // folder's entries arrive later, and must not replace a name being
        // typed); Enter or a double click takes the name: a folder is
        // entered, anything else chosen.
        connect(m_view.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    if (current.isValid() && m_view.hasFocus()) m_name.setText(m_model.fileName(current));
                });
        connect(&m_view, &QTreeView::doubleClicked, this, &FileChooser::Take);
        connect(&m_up, &QToolButton::clicked, this, [this] { Enter(QFileInfo(m_path).absolutePath()); });
        connect(buttons, &QDialogButtonBox::accepted, this, &FileChooser::Take);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        Enter(LastFolder().isEmpty() ? QDir::currentPath() : LastFolder());
        m_name.setFocus();
    }

    QString Chosen() const { return m_chosen; }

private:
    // Where the last choice was made, for this run of the program only.
    static QString& LastFolder() {
        static QString folder;
        return folder;
    }

    void Enter(const QString& folder) {
        m_path = folder;
        m_folder.setText(QDir::toNativeSeparators(folder));
        m_view.setRootIndex(m_model.setRootPath(folder));
        m_up.setEnabled(!QDir(folder).isRoot());
        m_name.clear();
    }

    // A typed name need not exist; it is taken as it is, relative to the folder shown.
    void Take() {
        if (m_name.text().isEmpty()) return;
        const QFileInfo file(QDir::cleanPath(QDir(m_path).absoluteFilePath(m_name.text())));
        if (file.isDir()) return Enter(file.filePath());
        if (!m_open && m_overwritePrompt && file.exists() &&
            QMessageBox::warning(this, windowTitle(),
                                 QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                                     .arg(file.fileName()),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        m_chosen = file.filePath();
        LastFolder() = file.absolutePath();
        accept();
    }

    const bool m_open;
    const bool m_overwritePrompt;
    QString m_path;
    QString m_chosen;
    QFileSystemModel m_model;  // before the view, which it outlives
    QLineEdit m_folder;
    QToolButton m_up;
    QTreeView m_view;
    QLineEdit m_name;
};

}  // namespace

BoxAnswer QtPort::DoMessageBox(const BoxRequest& request) {
    const bool okCancel = request.buttons == BoxButtons::OkCancel;
    QMessageBox box(IconOf(request.icon), FromUtf8(request.caption), FromUtf8(request.text),
                    okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, DialogWindowOf(request.owner));
    if (request.aboveEverything) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    return box.exec() == QMessageBox::Cancel ? BoxAnswer::Cancel : BoxAnswer::Ok;
}

std::optional<std::string> QtPort::DoChooseFile(const FileDialogRequest& request) {
    FileChooser dialog(DialogWindowOf(request.owner), request.open, request.overwritePrompt);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QByteArray name = QFile::encodeName(dialog.Chosen());
    return std::string(name.constData(), static_cast<std::size_t>(name.size()));
}

std::optional<ItemId> QtPort::DoPopupMenu(Window owner, const std::vector<MenuEntry>& items, Point screen) {
    QMenu popup(DialogWindowOf(owner));
    for (const MenuEntry& item : items) {
        if (item.separator)
            popup.addSeparator();
        else
            popup.addAction(FromUtf8(item.label))->setData(QVariant::fromValue(static_cast<qulonglong>(item.id)));
    }
    if (QAction* action = popup.exec(QPoint(screen.x, screen.y)))
        return static_cast<ItemId>(action->data().toULongLong());
    return std::nullopt;
}

}  // namespace platform::qt
