#pragma once

#include <QDialog>

struct ExchangeContext;

// A dialog that keeps its settings in plain member fields and moves them between the fields and
// its controls in one place, exchangeData.
class MMFCDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MMFCDialog(QWidget* parent = nullptr);

    // Builds the exchange context (saving: controls -> fields) and runs exchangeData with it.
    virtual void transferData(bool saving);
    // Moves every field of the dialog in the context's direction; nothing here.
    virtual void exchangeData(const ExchangeContext& context);

public slots:
    // Confirmation saves the controls into the fields.
    void onAccepted();
};
