/** @file The calculator window. */
#include "user_interface/setup/evolute_form.h"

#include <QLabel>

#include "platform/conversions.h"
#include "platform/text.h"
#include "platform/ui/widgets.h"

// Applies compound growth to a list of populations, and offers it as a small calculator window for
// a single population. A click on the button reads the three edits, runs Evolve on lists of one
// entry and writes the result into a label. Evolve changes the populations in place, pairing each
// with the rate at the same index, so 1000 at 10 per cent becomes 1100 and then 1210.
void Evolve(TNumberList<double>& populations, const TNumberList<double>& rates, double iterations)
{
    // The count may be fractional and is in effect rounded up: 2.5 runs three rounds. Zero or a
    // negative number runs none.
    for (int i = 0; i < iterations; ++i) {
        for (int k = 0; k < populations.Count; ++k) {
            populations.SetNumber(k, (0.01 * rates.GetNumber(k) + 1.0) * populations.GetNumber(k));
        }
    }
}

namespace {

QLabel* MakeLabel(QWidget* parent, const char* text, int left, int top)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->move(left, top);
    // Sizes the label to its text, as no width or height is given.
    label->adjustSize();
    return label;
}

TEdit* MakeEdit(QWidget* parent, int left, int top)
{
    auto* edit = new TEdit(parent);
    edit->setGeometry(left, top, 121, 21);
    return edit;
}

}  // namespace

TEvoluteForm::TEvoluteForm(QWidget* owner) : TForm(owner, 426, 216)
{
    SetCaption("Evolute");
    Color = clBtnFace;
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    setFont(font);
    StartingPopulationLabel = MakeLabel(this, "Starting population:", 35, 18);
    StartingPopulationMaskEdit = MakeEdit(this, 35, 37);
    PercChangePerIterationLabel = MakeLabel(this, "Perc. change per iteration:", 35, 75);
    PercChangePerIterationMaskEdit = MakeEdit(this, 35, 94);
    IterationsLabel = MakeLabel(this, "Iterations:", 35, 131);
    IterationsMaskEdit = MakeEdit(this, 35, 150);
    EvolveButton = new TButton(this, "Evolve!");
    EvolveButton->setGeometry(198, 35, 75, 25);
    EvolveButton->OnClick = [this] { EvolveButtonClick(); };
    FinalPopulationLabel = MakeLabel(this, "Final population:", 198, 75);
}

void TEvoluteForm::EvolveButtonClick()
{
    double population = 0;
    double rate = 0;
    double iterations = 0;
    // If one of the fields is not a number, the click does nothing and the previous result stays
    // on show.
    if (!TryStrToFloat(Trim(StartingPopulationMaskEdit->Text()), population) ||
        !TryStrToFloat(Trim(PercChangePerIterationMaskEdit->Text()), rate) ||
        !TryStrToFloat(Trim(IterationsMaskEdit->Text()), iterations)) {
        return;
    }
    TNumberList<double> populations;
    TNumberList<double> rates;
    populations.AddNumber(population);
    rates.AddNumber(rate);
    Evolve(populations, rates, iterations);
    FinalPopulationLabel->setText(QString::fromStdString("Final population: " + FloatToStr(populations.GetNumber(0))));
    // The new text can be longer than the old, and the label would cut it off at its former size.
    FinalPopulationLabel->adjustSize();
}

std::string TEvoluteForm::FinalPopulationText() const { return FinalPopulationLabel->text().toStdString(); }
