#pragma once

// Markup, discount and tax: the selling price of an item for sale.

#include "cstring.h"
#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MMathList;
class OvxFormRecord;

// The five settings, in archive order.
struct MMarkupDiscountTaxSettings
{
    int m_bMultipleChoice = 0;
    int m_bMarkup = 0;
    int m_bDiscount = 1;
    int m_bTax = 0;
    int m_bUseNames = 1;

    // Every modifier cleared still makes a question (the price alone), so nothing is brought into range.
    void clamp() {}
};

class MMarkupDiscountTaxOptions : public MQueryOptions, public MMarkupDiscountTaxSettings
{
    Q_OBJECT

public:
    explicit MMarkupDiscountTaxOptions(QWidget* parent = nullptr);
    ~MMarkupDiscountTaxOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MMarkupDiscountTaxGenerator
    : public MSettingsGenerator<MMarkupDiscountTaxSettings, MMarkupDiscountTaxOptions,
                                &MMarkupDiscountTaxSettings::m_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MMarkupDiscountTaxGenerator)

public:
    MMarkupDiscountTaxGenerator();
    ~MMarkupDiscountTaxGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // Stores the name and draws a price in dollars between lowest and highest.
    void setItem(const CString& name, int lowest, int highest);
    // One of the 39 items for sale.
    void chooseItem();

    // The price marked up, discounted and taxed with whole percents, rounded once to the cent.
    static double sellingPrice(double price, double markup, double discount, double tax);

    const CString& itemName() const { return m_itemName; }
    double itemPrice() const { return m_price; }

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 168;
    static constexpr int ItemCount = 39;

private:
    void makeProblem(MMathList& math, CString& answer, int* identity);

    // The last problem: the item, its price, the three rates (0.25 is 25%) and the selling price.
    CString m_itemName;
    double m_price = 0.0;
    double m_markup = 0.0;
    double m_discount = 0.0;
    double m_tax = 0.0;
    double m_sellingPrice = 0.0;

    MAttemptBudget m_attempts;
};
