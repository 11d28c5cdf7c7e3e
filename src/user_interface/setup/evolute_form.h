/** @file A small calculator: a population compounded by a percentage over a number of iterations. */
#pragma once

#include <string>

#include "helpers/number_list.h"
#include "platform/ui/form.h"

class QLabel;
class TButton;
class TEdit;

/** Every population grows by its rate (percent) once per iteration while i < n (2.5 runs three). */
void Evolve(TNumberList<double>& populations, const TNumberList<double>& rates, double iterations);

/** An ordinary captioned window, "Evolute", 426 by 216. */
class TEvoluteForm : public TForm {
public:
    explicit TEvoluteForm(QWidget* owner);

    QLabel* StartingPopulationLabel;
    TEdit* StartingPopulationMaskEdit;
    QLabel* PercChangePerIterationLabel;
    TEdit* PercChangePerIterationMaskEdit;
    QLabel* IterationsLabel;
    TEdit* IterationsMaskEdit;
    TButton* EvolveButton;
    QLabel* FinalPopulationLabel;

    /** Computes and shows the final population; a box that holds no number leaves the label as it was. */
    void EvolveButtonClick();
    std::string FinalPopulationText() const;
};
