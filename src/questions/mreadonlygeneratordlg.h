#pragma once

#include "mqueryoptions.h"

class QDialogButtonBox;
class QLabel;
class QVBoxLayout;

// The form of the read-only notice: a wrapped label above an OK button.
struct MReadOnlyGeneratorForm
{
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// The options dialog of a read-only question set: it only explains that nothing can be generated.
class MReadOnlyGeneratorDlg : public MQueryOptions
{
    Q_OBJECT

public:
    explicit MReadOnlyGeneratorDlg(QWidget* parent = nullptr);
    ~MReadOnlyGeneratorDlg() override;

    // Nothing to exchange.
    void exchangeData(const ExchangeContext& context) override;

    const MReadOnlyGeneratorForm* form() const { return m_form; }

private:
    MReadOnlyGeneratorForm* m_form = nullptr;
};
