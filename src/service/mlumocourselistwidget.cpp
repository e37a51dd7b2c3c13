/*
 * Shows the course model through a sorting and filtering proxy, and starts refreshes and course
 * creation on the interface. Both requests first store the ids of the selected courses and an
 * error text, and both end in courseListGotUpdated, which reloads the model and selects those ids
 * again or shows the error. Ids are stored instead of pointers because a cache update deletes the
 * course objects. Rows seen by the table are proxy rows and are mapped before the model is asked
 * for a course.
 */
#include "mlumocourselistwidget.h"
#include "ui_mlumocourselistwidget.h"

#include "colorscheme.h"
#include "mlumoaddcoursedlg.h"
#include "mlumocourse.h"
#include "mlumointerface.h"
#include "msystemwatcher.h"
#include "widgetrefresh.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QTimer>

MLumoCourseListWidget::MLumoCourseListWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::MLumoCourseListWidget>())
    , m_createIcon(QStringLiteral(":/res/Toolbar/Create Course.svg"))
    , m_refreshIcon(QStringLiteral(":/res/Toolbar/Refresh.svg"))
    , m_createIconDark(QStringLiteral(":/res/Toolbar/Create Course Dark.svg"))
    , m_refreshIconDark(QStringLiteral(":/res/Toolbar/Refresh Dark.svg"))
    , m_lumo(MLumoInterface::instance())
{
    m_watcher = new MSystemWatcher(this, this);
    m_ui->setupUi(this);

    m_proxy.setSourceModel(&m_model);
    // Without this role the proxy would compare the formatted cell texts, dates included.
    m_proxy.setSortRole(MLumoCourseListModel::SortRole);
    QTableView* table = m_ui->tableView;
    table->setModel(&m_proxy);
    table->setSortingEnabled(true);
    table->sortByColumn(1, Qt::AscendingOrder);
    table->setCornerButtonEnabled(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);

    const QFont font = QApplication::font("QLabel");
    const QFontMetrics metrics(font);
    table->verticalHeader()->setDefaultSectionSize(metrics.lineSpacing() + 7);
    table->verticalHeader()->hide();
    QHeaderView* header = table->horizontalHeader();
    header->setFont(font);
    header->setStretchLastSection(true);
    // Sample texts give the widths of the last three columns, and the title takes what is left of
    // the header's length. The 30 is the sum of the three 10-pixel margins below: with a length of
    // 400 and samples of 80, 90 and 40, the columns become 160, 90, 100 and 50, which is 400
    // again.
    const int a = metrics.horizontalAdvance(QStringLiteral("12/22/2020 **"));
    const int b = metrics.horizontalAdvance(QStringLiteral("Expiration Date"));
    const int c = metrics.horizontalAdvance(QStringLiteral("Future"));
    table->setColumnWidth(0, header->length() - a - b - c - 30);
    table->setColumnWidth(1, a + 10);
    table->setColumnWidth(2, b + 10);
    table->setColumnWidth(3, c + 10);

    updateTopControls();
    updateColors();
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, &MLumoCourseListWidget::updateColors);

    if (m_lumo) {
        connect(m_lumo, &MLumoInterface::doneUpdateCourseList, this, &MLumoCourseListWidget::courseListGotUpdated);
        connect(m_lumo, &MLumoInterface::doneAddCourse, this, &MLumoCourseListWidget::courseListGotUpdated);
    }
    // Must come after setModel, which gives the table a new selection model.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MLumoCourseListWidget::selectionChanged);
    // Filtering can remove selected rows. on_filter_textChanged was connected earlier, by setupUi,
    // and Qt calls slots in the order of connection, so the proxy is already filtered when
    // listeners ask for the selection.
    connect(m_ui->filter, &QLineEdit::textChanged, this, &MLumoCourseListWidget::selectionChanged);
    connect(m_ui->addFirstClassLabel, &QLabel::linkActivated, this, &MLumoCourseListWidget::on_newCourseButton_clicked);
    // A label takes no keyboard focus by default, and without it the key handling in eventFilter
    // would not be reached.
    m_ui->addFirstClassLabel->setFocusPolicy(Qt::StrongFocus);
    m_ui->addFirstClassLabel->installEventFilter(this);

    // A list older than a day (or never fetched) is fetched again at once.
    if (m_lumo && m_lumo->courseCache().minutesSinceUpdate() > 1440)
        on_refreshButton_clicked();
}

MLumoCourseListWidget::~MLumoCourseListWidget()
{
    // The table outlives the models (it is a child widget).
    m_ui->tableView->setModel(nullptr);
}

bool MLumoCourseListWidget::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_ui->addFirstClassLabel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            on_newCourseButton_clicked();
            // Consuming the key keeps Enter from travelling up to a surrounding dialog, where it
            // could press the default button.
            return true;
        }
    }
    return QObject::eventFilter(object, event);
}

void MLumoCourseListWidget::on_refreshButton_clicked()
{
    // The table stays disabled until courseListGotUpdated enables it again.
    m_ui->tableView->setEnabled(false);
    m_rememberedIds = selectedCourseIds();
    if (m_lumo)
        m_lumo->updateCourseList();
    // Refreshing and adding share this field and m_rememberedIds, so the request started last
    // determines the text and the selection to restore.
    m_pendingError = tr("Refresh failed");
    m_ui->notice->clear();
}

void MLumoCourseListWidget::on_newCourseButton_clicked()
{
    runAddCourseDialog();
}

void MLumoCourseListWidget::runAddCourseDialog()
{
    MLumoAddCourseDlg dialog(this);
    // Cancelling returns before the remembered ids and the notice are touched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_rememberedIds = selectedCourseIds();
    if (m_lumo)
        m_lumo->addCourse(dialog.title, dialog.start, dialog.cloneFrom, dialog.numSemesters);
    m_pendingError = tr("Add course failed");
    m_ui->notice->clear();
}

void MLumoCourseListWidget::courseListGotUpdated(bool success)
{
    QTableView* table = m_ui->tableView;
    table->setEnabled(true);
    if (success) {
        m_model.reloadFromCache();
        table->clearSelection();
        QItemSelection selection;
        // An id that is gone from the model, or whose row is filtered out, yields an invalid index
        // and is skipped.
        for (const QString& id : std::as_const(m_rememberedIds)) {
            const QModelIndex index = m_proxy.mapFromSource(m_model.rowOfCourseId(id));
            if (index.isValid())
                selection.select(index, index);
        }
        // One call for the collected selection avoids a selectionChanged signal for each row. The
        // Rows flag extends the column 0 indexes to whole rows.
        table->selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        table->setFocus();
    } else {
        m_ui->notice->setText(m_pendingError);
        // The error disappears after 8 seconds. With the label as context, the timer does nothing
        // once the label is destroyed.
        QTimer::singleShot(8000, m_ui->notice, &QLabel::clear);
    }
    updateTopControls();
}

void MLumoCourseListWidget::on_filter_textChanged(const QString& text)
{
    m_proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_proxy.setFilterKeyColumn(0);
    // A fixed string takes characters such as "*" or "." literally. Empty text lets every row
    // through.
    m_proxy.setFilterFixedString(text);
}

void MLumoCourseListWidget::updateTopControls()
{
    // Counts the model's rows, not the proxy's. Otherwise a filter without matches would hide its
    // own input field and could not be undone.
    const bool none = m_model.rowCount() == 0;
    m_ui->addFirstClassLabel->setVisible(none);
    m_ui->filter->setVisible(!none);
    m_ui->notice->setVisible(!none);
}

void MLumoCourseListWidget::updateColors()
{
    refreshLabelText(m_ui->addFirstClassLabel);
    const bool dark = platformIsDarkColorScheme();
    m_ui->notice->setStyleSheet(dark ? QStringLiteral("color:tomato") : QStringLiteral("color:red"));
    m_ui->newCourseButton->setIcon(dark ? m_createIconDark : m_createIcon);
    m_ui->refreshButton->setIcon(dark ? m_refreshIconDark : m_refreshIcon);
    m_ui->tableView->setStyleSheet(
        QStringLiteral("QTableView::item:selected{ background-color: palette(highlight); };"));
}

QList<MLumoCourse*> MLumoCourseListWidget::selectedCourses() const
{
    QList<MLumoCourse*> courses;
    // Gives one index per selected row. The order is that of the selection, which need not be the
    // sorted order on screen.
    const QModelIndexList rows = m_ui->tableView->selectionModel()->selectedRows(0);
    for (const QModelIndex& row : rows) {
        if (MLumoCourse* course = m_model.courseAt(m_proxy.mapToSource(row).row()))
            courses.append(course);
    }
    return courses;
}

QStringList MLumoCourseListWidget::selectedCourseIds() const
{
    QStringList ids;
    for (const MLumoCourse* course : selectedCourses())
        ids.append(course->courseId);
    return ids;
}
