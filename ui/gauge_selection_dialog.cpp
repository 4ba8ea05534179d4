// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/gauge_selection_dialog.h"

#include "core/value_rules.h"

#include "core/entry_ranges.h"
#include "core/protection.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"
#include "proposal/proposal_text.h"
#include "toolkit/float_spin_edit.h"
#include "ui/gauge_proposal_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace kvarnelis::ui {

GaugeSelectionDialog::GaugeSelectionDialog(const LineState& line, QWidget* parent)
    : QDialog(parent)
    , line_(line) {
    setObjectName(QStringLiteral("GaugeSelectionDialog"));
    setWindowTitle(QStringLiteral("Подбор сечений"));

    auto* way = new QGroupBox(QStringLiteral("Как подбирать"), this);
    uniform_ = new QRadioButton(QStringLiteral("Одно сечение на всю линию"), way);
    uniform_->setObjectName(QStringLiteral("SelectUniform"));
    perSection_ = new QRadioButton(QStringLiteral("По участкам"), way);
    perSection_->setObjectName(QStringLiteral("SelectPerSection"));
    perSection_->setChecked(true);
    auto* wayLayout = new QVBoxLayout(way);
    wayLayout->addWidget(uniform_);
    wayLayout->addWidget(perSection_);

    smallest_ = new QComboBox(this);
    smallest_->setObjectName(QStringLiteral("SelectSmallestGauge"));
    for (const Gauge& gauge : GaugeList)
        smallest_->addItem(QString::fromUtf8(gauge.text));
    smallest_->setCurrentIndex(DefaultGaugeIndex);
    tapered_ = new QCheckBox(QStringLiteral("Сечения не растут к концу линии"), this);
    tapered_->setObjectName(QStringLiteral("SelectTapered"));
    tapered_->setChecked(true);
    maxSizes_ = new QComboBox(this);
    maxSizes_->setObjectName(QStringLiteral("SelectMaxSizes"));
    maxSizes_->addItem(QStringLiteral("без ограничения"), 0);
    const IntegerRange sizeCounts = RuleOf(ValueField::MaxSizes).whole;
    for (int sizes = sizeCounts.minimum; sizes <= sizeCounts.maximum; ++sizes)
        maxSizes_->addItem(QString::number(sizes), sizes);
    // Percent of the supply, typed with either separator.
    const RealRange margin = RuleOf(ValueField::Margin).real;
    margin_ = new toolkit::FloatSpinEdit(margin.minimum, margin.maximum, margin.step,
                                         margin.decimals, margin.minimum, this);
    margin_->setObjectName(QStringLiteral("SelectMargin"));
    // A margin typed is one search once it is finished, not one a key.
    margin_->setKeyboardTracking(false);
    rateCurrent_ = new QCheckBox(QStringLiteral("Подобрать номинальный ток"), this);
    rateCurrent_->setObjectName(QStringLiteral("SelectRatedCurrent"));
    // Only a line with a protective device has one to choose.
    rateCurrent_->setEnabled(Protected(line_));
    auto* options = new QFormLayout;
    options->addRow(QStringLiteral("Наименьшее сечение, мм.кв."), smallest_);
    options->addRow(QString(), tapered_);
    options->addRow(QStringLiteral("Не больше разных сечений"), maxSizes_);
    options->addRow(QStringLiteral("Запас по напряжению, %"), margin_);
    options->addRow(QString(), rateCurrent_);

    model_ = new GaugeProposalModel(line_, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("GaugeSelectionTable"));
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("GaugeSelectionSummary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A busy bar, for a search that goes on long enough to be noticed.
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("GaugeSelectionProgress"));
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->hide();

    auto* buttons = new QDialogButtonBox(this);
    apply_ = buttons->addButton(QStringLiteral("Применить"), QDialogButtonBox::AcceptRole);
    apply_->setObjectName(QStringLiteral("SelectApply"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("SelectCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(way);
    top->addLayout(options);
    top->addStretch();
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    layout->addWidget(summary_);
    layout->addWidget(progress_);
    layout->addWidget(buttons);

    connect(&search_, &QFutureWatcher<GaugeProposal>::finished, this,
            &GaugeSelectionDialog::ShowProposal);
    connect(perSection_, &QRadioButton::toggled, this, &GaugeSelectionDialog::Propose);
    connect(smallest_, &QComboBox::currentIndexChanged, this, &GaugeSelectionDialog::Propose);
    connect(tapered_, &QCheckBox::toggled, this, &GaugeSelectionDialog::Propose);
    connect(rateCurrent_, &QCheckBox::toggled, this, &GaugeSelectionDialog::Propose);
    connect(maxSizes_, &QComboBox::currentIndexChanged, this, &GaugeSelectionDialog::Propose);
    connect(margin_, &QDoubleSpinBox::valueChanged, this, &GaugeSelectionDialog::Propose);

    // Wide enough for every column, as far as the screen allows; the rows
    // scroll. The one-size proposal takes a few ladder solves, and with the
    // longest reason in every row it holds the widest texts there are.
    GaugeProposal widest = ProposeGauges(line_, SelectionWay::Uniform, DefaultGaugeIndex);
    const QFontMetrics metrics(table_->font());
    const ThinnerFails longest =
        *std::max_element(std::begin(Reasons), std::end(Reasons), [&](auto a, auto b) {
            return metrics.horizontalAdvance(ReasonText(a)) <
                   metrics.horizontalAdvance(ReasonText(b));
        });
    for (SectionChoice& section : widest.sections)
        section.decided = longest;
    model_->setProposal(widest);
    const QRect screen = this->screen()->availableGeometry();
    int columns = 0;
    for (int c = 0; c < model_->columnCount(); ++c)
        columns += table_->horizontalHeader()->sectionSize(c);
    const int margins = 60; // px, the dialog's layout and frame around the table
    table_->setMinimumWidth(std::min(columns + table_->verticalScrollBar()->sizeHint().width() +
                                         2 * table_->frameWidth(),
                                     screen.width() - margins));
    resize(std::min(sizeHint().width(), screen.width()), std::min(520, screen.height()));
    model_->setProposal({});
    Propose();
}

const GaugeProposal& GaugeSelectionDialog::proposal() const {
    return model_->proposal();
}

GaugeSelectionDialog::~GaugeSelectionDialog() {
    // The search holds its own copy of the line; it only has to stop.
    stop_->store(true);
}

bool GaugeSelectionDialog::searching() const {
    return searching_;
}

void GaugeSelectionDialog::Propose() {
    if (stop_)
        stop_->store(true); // its answer is to options no longer chosen
    stop_ = std::make_shared<std::atomic<bool>>(false);
    searching_ = true;
    apply_->setEnabled(false);
    setCursor(Qt::BusyCursor);
    search_.setFuture(QtConcurrent::run([line = line_, options = Options(), stop = stop_] {
        return ProposeGauges(line, options, stop.get());
    }));
    // Most searches end in a few milliseconds; only a longer one is shown,
    // so that the table does not blink at every option.
    const int noticed = 250; // ms
    QTimer::singleShot(noticed, this, &GaugeSelectionDialog::ShowSearching);
}

// Every answer comes within a second: proven least, or the best found with
// how far from the least it may be.
constexpr double ProofSeconds = 1;

SelectionOptions GaugeSelectionDialog::Options() const {
    const bool perSection = perSection_->isChecked();
    // One size on the whole line is its own choice: the taper and the
    // number of sizes say nothing of it.
    return {.way = perSection ? SelectionWay::PerSection : SelectionWay::Uniform,
            .smallest = smallest_->currentIndex(),
            .tapered = perSection && tapered_->isChecked(),
            .maxSizes = perSection ? maxSizes_->currentData().toInt() : 0,
            .margin = margin_->value(),
            .rateCurrent = rateCurrent_->isChecked(),
            .seconds = ProofSeconds};
}

void GaugeSelectionDialog::ShowSearching() {
    if (!searching())
        return;
    table_->setEnabled(false);
    summary_->setText(QStringLiteral("Подбираю сечения…"));
    progress_->show();
}

void GaugeSelectionDialog::ShowProposal() {
    const GaugeProposal proposal = search_.result();
    if (proposal.stopped)
        return; // a newer search is under way
    searching_ = false;
    model_->setProposal(proposal);
    summary_->setText(SelectionSummary(line_, this->proposal()));
    apply_->setEnabled(ProposalPasses(line_, this->proposal()));
    table_->setEnabled(true);
    progress_->hide();
    unsetCursor();
    emit proposalShown();
}

} // namespace kvarnelis::ui
