<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>glimmox::AssumptionFields</name>
    <message>
        <source>Closing Costs</source>
        <translation>Kaufnebenkosten</translation>
    </message>
    <message>
        <source>Rehab Cost</source>
        <translation>Sanierungskosten</translation>
    </message>
    <message>
        <source>After-Repair Value</source>
        <translation>Wert nach Sanierung</translation>
    </message>
    <message>
        <source>Other Monthly Income</source>
        <translation>Sonstige monatliche Einnahmen</translation>
    </message>
    <message>
        <source>Management Rate</source>
        <translation>Verwaltungsquote</translation>
    </message>
    <message>
        <source>Maintenance Rate</source>
        <translation>Instandhaltungsquote</translation>
    </message>
    <message>
        <source>Capital Reserve Rate</source>
        <translation>Rücklagenquote</translation>
    </message>
    <message>
        <source>Rent Growth</source>
        <translation>Mietsteigerung</translation>
    </message>
    <message>
        <source>Expense Growth</source>
        <translation>Kostensteigerung</translation>
    </message>
    <message>
        <source>Selling Costs</source>
        <translation>Verkaufskosten</translation>
    </message>
    <message>
        <source>Discount Rate</source>
        <translation>Diskontsatz</translation>
    </message>
</context>
<context>
    <name>glimmox::DealFields</name>
    <message>
        <source>Purchase Price</source>
        <translation>Kaufpreis</translation>
    </message>
    <message>
        <source>Down Payment</source>
        <translation>Anzahlung</translation>
    </message>
    <message>
        <source>Loan Amount</source>
        <translation>Darlehensbetrag</translation>
    </message>
    <message>
        <source>Interest Rate</source>
        <translation>Zinssatz</translation>
    </message>
    <message>
        <source>Loan Term</source>
        <translation>Laufzeit</translation>
    </message>
    <message>
        <source>Monthly Rent</source>
        <translation>Monatsmiete</translation>
    </message>
    <message>
        <source>Vacancy Rate</source>
        <translation>Leerstand</translation>
    </message>
    <message>
        <source>Annual Expenses</source>
        <translation>Jährliche Ausgaben</translation>
    </message>
    <message>
        <source>Appreciation Rate</source>
        <translation>Wertsteigerung</translation>
    </message>
    <message>
        <source>Hold Period</source>
        <translation>Haltedauer</translation>
    </message>
</context>
<context>
    <name>glimmox::compact::AnalysisView</name>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
</context>
<context>
    <name>glimmox::compact::CashFlowView</name>
    <message>
        <source>Year %1</source>
        <translation>Jahr %1</translation>
    </message>
    <message>
        <source>Cash Flow</source>
        <translation>Cashflow</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Cash Flow ($)</source>
        <translation>Cashflow ($)</translation>
    </message>
    <message>
        <source>Cash Flow chart</source>
        <translation>Cashflow-Diagramm</translation>
    </message>
    <message>
        <source>Annual Cash Flow</source>
        <translation>Jährlicher Cashflow</translation>
    </message>
    <message>
        <source>Cumulative Cash Flow</source>
        <translation>Kumulierter Cashflow</translation>
    </message>
    <message>
        <source>Cash Flow table</source>
        <translation>Cashflow-Tabelle</translation>
    </message>
</context>
<context>
    <name>glimmox::compact::DealDetailView</name>
    <message>
        <source>Deal Views</source>
        <translation>Deal-Ansichten</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Edit (%1)</source>
        <translation>Bearbeiten (%1)</translation>
    </message>
    <message>
        <source>Edit Deal</source>
        <translation>Deal bearbeiten</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Cash Flow</source>
        <translation>Cashflow</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Purchase Price: %1</source>
        <translation>Kaufpreis: %1</translation>
    </message>
</context>
<context>
    <name>glimmox::compact::DealInputView</name>
    <message>
        <source>Edit Deal</source>
        <translation>Deal bearbeiten</translation>
    </message>
    <message>
        <source>New Deal</source>
        <translation>Neuer Deal</translation>
    </message>
    <message>
        <source>Property Information</source>
        <translation>Objektangaben</translation>
    </message>
    <message>
        <source>Total acquisition cost of the property</source>
        <translation>Gesamte Anschaffungskosten der Immobilie</translation>
    </message>
    <message>
        <source>Initial cash investment required</source>
        <translation>Zu Beginn erforderliches Eigenkapital</translation>
    </message>
    <message>
        <source>Financing</source>
        <translation>Finanzierung</translation>
    </message>
    <message>
        <source>Annual interest rate for the mortgage loan (typically 3-8%)</source>
        <translation>Jährlicher Zinssatz des Hypothekendarlehens (üblich 3–8 %)</translation>
    </message>
    <message>
        <source>Length of the mortgage loan in years (typically 15-30 years)</source>
        <translation>Laufzeit des Hypothekendarlehens in Jahren (üblich 15–30 Jahre)</translation>
    </message>
    <message>
        <source>Income &amp; Expenses</source>
        <translation>Einnahmen &amp; Ausgaben</translation>
    </message>
    <message>
        <source>Expected monthly rental income</source>
        <translation>Erwartete monatliche Mieteinnahmen</translation>
    </message>
    <message>
        <source>Expected percentage of time property will be vacant (typically 5-10%)</source>
        <translation>Erwarteter Anteil der Zeit, in der die Immobilie leer steht (üblich 5–10 %)</translation>
    </message>
    <message>
        <source>Total yearly operating expenses (taxes, insurance, maintenance, etc.)</source>
        <translation>Gesamte jährliche Betriebskosten (Steuern, Versicherung, Instandhaltung usw.)</translation>
    </message>
    <message>
        <source>Investment Assumptions</source>
        <translation>Investitionsannahmen</translation>
    </message>
    <message>
        <source>Expected annual property value growth (historically 2-4%)</source>
        <translation>Erwartete jährliche Wertsteigerung der Immobilie (historisch 2–4 %)</translation>
    </message>
    <message>
        <source>How long you plan to own the property before selling</source>
        <translation>Wie lange Sie die Immobilie vor dem Verkauf halten wollen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Wird gespeichert</translation>
    </message>
    <message>
        <source>Update Deal</source>
        <translation>Deal aktualisieren</translation>
    </message>
    <message>
        <source>Create Deal</source>
        <translation>Deal anlegen</translation>
    </message>
    <message>
        <source>required</source>
        <translation>Pflichtfeld</translation>
    </message>
    <message>
        <source>Help: %1</source>
        <translation>Hilfe: %1</translation>
    </message>
    <message>
        <source>Deal Name</source>
        <translation>Deal-Name</translation>
    </message>
    <message>
        <source>Enter a descriptive name for this deal</source>
        <translation>Geben Sie einen aussagekräftigen Namen für diesen Deal ein</translation>
    </message>
    <message>
        <source> years</source>
        <translation> Jahre</translation>
    </message>
    <message>
        <source>Deal name is required</source>
        <translation>Ein Deal-Name ist erforderlich</translation>
    </message>
    <message>
        <source>Deal name must be at least 3 characters</source>
        <translation>Der Deal-Name muss mindestens 3 Zeichen lang sein</translation>
    </message>
    <message>
        <source>Purchase price must be greater than $0</source>
        <translation>Der Kaufpreis muss größer als 0 $ sein</translation>
    </message>
    <message>
        <source>Purchase price seems unrealistically high</source>
        <translation>Der Kaufpreis scheint unrealistisch hoch</translation>
    </message>
    <message>
        <source>Down payment must be greater than $0</source>
        <translation>Die Anzahlung muss größer als 0 $ sein</translation>
    </message>
    <message>
        <source>Down payment cannot exceed purchase price</source>
        <translation>Die Anzahlung darf den Kaufpreis nicht übersteigen</translation>
    </message>
    <message>
        <source>Down payment should be at least 3% of purchase price</source>
        <translation>Die Anzahlung sollte mindestens 3 % des Kaufpreises betragen</translation>
    </message>
    <message>
        <source>Monthly rent must be greater than $0</source>
        <translation>Die Monatsmiete muss größer als 0 $ sein</translation>
    </message>
    <message>
        <source>Annual expenses cannot be negative</source>
        <translation>Die jährlichen Ausgaben dürfen nicht negativ sein</translation>
    </message>
    <message>
        <source>%1 must be between %2% and %3%</source>
        <translation>%1 muss zwischen %2 % und %3 % liegen</translation>
    </message>
    <message>
        <source>Validation Errors</source>
        <translation>Eingabefehler</translation>
    </message>
    <message>
        <source>Please correct the highlighted errors before saving.</source>
        <translation>Bitte korrigieren Sie vor dem Speichern die markierten Fehler.</translation>
    </message>
    <message>
        <source>Amount of the mortgage loan (purchase price minus down payment unless you enter one)</source>
        <translation>Höhe des Hypothekendarlehens (Kaufpreis minus Anzahlung, sofern Sie keinen Betrag eingeben)</translation>
    </message>
    <message>
        <source>Loan amount cannot be negative</source>
        <translation>Der Darlehensbetrag darf nicht negativ sein</translation>
    </message>
    <message>
        <source>Loan amount cannot exceed purchase price</source>
        <translation>Der Darlehensbetrag darf den Kaufpreis nicht übersteigen</translation>
    </message>
</context>
<context>
    <name>glimmox::compact::DealListModel</name>
    <message>
        <source>Unnamed Deal</source>
        <translation>Unbenannter Deal</translation>
    </message>
</context>
<context>
    <name>glimmox::compact::DetailsView</name>
    <message>
        <source>%1 years</source>
        <translation>%1 Jahre</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Property Details</source>
        <translation>Objektdaten</translation>
    </message>
    <message>
        <source>Financing</source>
        <translation>Finanzierung</translation>
    </message>
    <message>
        <source>Monthly Payment</source>
        <translation>Monatliche Rate</translation>
    </message>
    <message>
        <source>Income &amp; Expenses</source>
        <translation>Einnahmen &amp; Ausgaben</translation>
    </message>
    <message>
        <source>Investment Assumptions</source>
        <translation>Investitionsannahmen</translation>
    </message>
</context>
<context>
    <name>glimmox::compact::EmptyStateView</name>
    <message>
        <source>Welcome to Glimmox Starvel</source>
        <translation>Willkommen bei Glimmox Starvel</translation>
    </message>
    <message>
        <source>Analyze real estate deals and find your glimmox starvel investment</source>
        <translation>Analysieren Sie Immobilien-Deals und finden Sie Ihr Glimmox-Starvel-Investment</translation>
    </message>
    <message>
        <source>Create Your First Deal</source>
        <translation>Ersten Deal anlegen</translation>
    </message>
    <message>
        <source>Create Your First Deal (%1)</source>
        <translation>Ersten Deal anlegen (%1)</translation>
    </message>
</context>
<context>
    <name>glimmox::compact::MainWindow</name>
    <message>
        <source>Glimmox Starvel Syndication Analyzer</source>
        <translation>Glimmox Starvel Syndication Analyzer</translation>
    </message>
</context>
<context>
    <name>glimmox::compact::MetricCardView</name>
    <message>
        <source>Help: %1</source>
        <translation>Hilfe: %1</translation>
    </message>
    <message>
        <source>Cash-on-Cash Return</source>
        <translation>Cash-on-Cash-Rendite</translation>
    </message>
    <message>
        <source>Cash-on-Cash Return measures the annual pre-tax cash flow earned on the cash invested in a property.

Formula: Annual Cash Flow ÷ Total Cash Invested × 100

Good: &gt;10% | Great: &gt;15% | Excellent: &gt;20%</source>
        <translation>Die Cash-on-Cash-Rendite misst den jährlichen Cashflow vor Steuern im Verhältnis zum in eine Immobilie investierten Eigenkapital.

Formel: jährlicher Cashflow ÷ gesamtes investiertes Eigenkapital × 100

Gut: &gt;10 % | Sehr gut: &gt;15 % | Hervorragend: &gt;20 %</translation>
    </message>
    <message>
        <source>IRR</source>
        <translation>IRR</translation>
    </message>
    <message>
        <source>Internal Rate of Return (IRR) is the annual rate of growth an investment is expected to generate.

It considers the time value of money and all cash flows throughout the investment period.

Good: &gt;12% | Great: &gt;18% | Excellent: &gt;25%</source>
        <translation>Der interne Zinsfuß (IRR) ist die jährliche Wachstumsrate, die eine Investition voraussichtlich erzielt.

Er berücksichtigt den Zeitwert des Geldes und alle Zahlungen über die gesamte Haltedauer.

Gut: &gt;12 % | Sehr gut: &gt;18 % | Hervorragend: &gt;25 %</translation>
    </message>
    <message>
        <source>NPV</source>
        <translation>Kapitalwert</translation>
    </message>
    <message>
        <source>Net Present Value (NPV) shows the difference between the present value of cash inflows and outflows.

Positive NPV = Profitable investment
Negative NPV = Loss-making investment

Higher NPV = Better investment opportunity</source>
        <translation>Der Kapitalwert (NPV) zeigt die Differenz zwischen dem Barwert der Einzahlungen und dem der Auszahlungen.

Positiver Kapitalwert = rentable Investition
Negativer Kapitalwert = verlustbringende Investition

Höherer Kapitalwert = bessere Investitionsgelegenheit</translation>
    </message>
    <message>
        <source>Cap Rate</source>
        <translation>Kapitalisierungsrate</translation>
    </message>
    <message>
        <source>Capitalization Rate measures a property&apos;s natural rate of return based on its Net Operating Income.

Formula: Net Operating Income ÷ Purchase Price × 100

Good: &gt;6% | Great: &gt;8% | Excellent: &gt;10%</source>
        <translation>Die Kapitalisierungsrate misst die laufende Rendite einer Immobilie auf Grundlage ihres Nettobetriebsergebnisses.

Formel: Nettobetriebsergebnis ÷ Kaufpreis × 100

Gut: &gt;6 % | Sehr gut: &gt;8 % | Hervorragend: &gt;10 %</translation>
    </message>
    <message>
        <source>Debt Coverage Ratio</source>
        <translation>Schuldendienstdeckungsgrad</translation>
    </message>
    <message>
        <source>Debt Service Coverage Ratio measures the property&apos;s ability to pay its debt obligations.

Formula: Net Operating Income ÷ Annual Debt Service

Minimum: 1.25 | Good: 1.5+ | Excellent: 2.0+</source>
        <translation>Der Schuldendienstdeckungsgrad misst, wie gut die Immobilie ihren Schuldendienst tragen kann.

Formel: Nettobetriebsergebnis ÷ jährlicher Schuldendienst

Minimum: 1,25 | Gut: ab 1,5 | Hervorragend: ab 2,0</translation>
    </message>
    <message>
        <source>Glimmox Score</source>
        <translation>Glimmox-Score</translation>
    </message>
    <message>
        <source>Glimmox Score is a proprietary metric combining all key investment indicators.

Scoring: Cash-on-Cash (30%), IRR (25%), Cap Rate (20%), NPV (15%), DCR (10%)

Good: 60+ | Great: 80+ | Glimmox Starvel: 90+</source>
        <translation>Der Glimmox-Score ist eine eigene Kennzahl, die alle wichtigen Investitionskennzahlen vereint.

Gewichtung: Cash-on-Cash (30 %), IRR (25 %), Kapitalisierungsrate (20 %), Kapitalwert (15 %), DSCR (10 %)

Gut: ab 60 | Sehr gut: ab 80 | Glimmox Starvel: ab 90</translation>
    </message>
    <message>
        <source>Financial metric for investment analysis</source>
        <translation>Finanzkennzahl für die Investitionsanalyse</translation>
    </message>
</context>
<context>
    <name>glimmox::compact::SidebarView</name>
    <message>
        <source>New Deal</source>
        <translation>Neuer Deal</translation>
    </message>
    <message>
        <source>Glimmox Starvel</source>
        <translation>Glimmox Starvel</translation>
    </message>
    <message>
        <source>Deals</source>
        <translation>Deals</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
</TS>
