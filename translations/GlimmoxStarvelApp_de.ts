<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DealComparison</name>
    <message>
        <source>LP Equity Share</source>
        <translation>LP-Eigenkapitalanteil</translation>
    </message>
    <message>
        <source>Acquisition Fee</source>
        <translation>Ankaufsgebühr</translation>
    </message>
    <message>
        <source>Asset Management Fee</source>
        <translation>Asset-Management-Gebühr</translation>
    </message>
    <message>
        <source>Tier %1 Hurdle</source>
        <translation>Hürde Stufe %1</translation>
    </message>
    <message>
        <source>Tier %1 LP Share</source>
        <translation>LP-Anteil Stufe %1</translation>
    </message>
    <message>
        <source>Cash-on-Cash Return</source>
        <translation>Cash-on-Cash-Rendite</translation>
    </message>
    <message>
        <source>IRR</source>
        <translation>IRR</translation>
    </message>
    <message>
        <source>NPV</source>
        <translation>Kapitalwert</translation>
    </message>
    <message>
        <source>Cap Rate</source>
        <translation>Kapitalisierungsrate</translation>
    </message>
    <message>
        <source>Debt Coverage Ratio</source>
        <translation>Schuldendienstdeckungsgrad</translation>
    </message>
    <message>
        <source>Glimmox Score</source>
        <translation>Glimmox-Score</translation>
    </message>
    <message>
        <source>Total Cash Invested</source>
        <translation>Investiertes Eigenkapital</translation>
    </message>
    <message>
        <source>Net Operating Income</source>
        <translation>Nettobetriebsergebnis</translation>
    </message>
    <message>
        <source>Monthly Cash Flow</source>
        <translation>Monatlicher Cashflow</translation>
    </message>
    <message>
        <source>Gross Rent Multiplier</source>
        <translation>Bruttomietmultiplikator</translation>
    </message>
    <message>
        <source>Break-Even Occupancy</source>
        <translation>Break-even-Auslastung</translation>
    </message>
    <message>
        <source>Equity Multiple</source>
        <translation>Eigenkapitalmultiplikator</translation>
    </message>
    <message>
        <source>Total Profit</source>
        <translation>Gesamtgewinn</translation>
    </message>
    <message>
        <source>Sale Proceeds</source>
        <translation>Verkaufserlös</translation>
    </message>
    <message>
        <source>Loan Balance at Sale</source>
        <translation>Restschuld beim Verkauf</translation>
    </message>
    <message>
        <source>LP IRR</source>
        <translation>LP-IRR</translation>
    </message>
    <message>
        <source>LP Equity Multiple</source>
        <translation>LP-Eigenkapitalmultiplikator</translation>
    </message>
    <message>
        <source>GP IRR</source>
        <translation>GP-IRR</translation>
    </message>
    <message>
        <source>Promote</source>
        <translation>Erfolgsbeteiligung</translation>
    </message>
    <message>
        <source>%1 years</source>
        <translation>%1 Jahre</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Kennzahl</translation>
    </message>
    <message>
        <source>Residual LP Share</source>
        <translation>LP-Anteil am Rest</translation>
    </message>
    <message>
        <source>LP Total Profit</source>
        <translation>LP-Gesamtgewinn</translation>
    </message>
    <message>
        <source>GP Total Profit</source>
        <translation>GP-Gesamtgewinn</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation>%1 (Standard)</translation>
    </message>
    <message>
        <source>Tier %1 Preferred Return</source>
        <translation>Vorzugsrendite Stufe %1</translation>
    </message>
    <message>
        <source>Tier %1 Equity Multiple</source>
        <translation>Eigenkapitalmultiplikator Stufe %1</translation>
    </message>
    <message>
        <source>Tier %1 Catch-Up GP Share</source>
        <translation>Catch-up-GP-Anteil Stufe %1</translation>
    </message>
    <message>
        <source>Tier %1 Catch-Up Target</source>
        <translation>Catch-up-Ziel Stufe %1</translation>
    </message>
</context>
<context>
    <name>ExampleDeals</name>
    <message>
        <source>The example deals are not installed.</source>
        <translation>Die Beispiel-Deals sind nicht installiert.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unsaved Changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>Do you want to discard the unsaved changes?</source>
        <translation>Möchten Sie die ungespeicherten Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>The deal list has changes that are not saved in a deal file. They are lost if you continue.</source>
        <translation>Die Deal-Liste enthält Änderungen, die in keiner Deal-Datei gespeichert sind. Sie gehen verloren, wenn Sie fortfahren.</translation>
    </message>
</context>
<context>
    <name>glimmox::AnalysisView</name>
    <message>
        <source>Cash-on-Cash Return</source>
        <translation>Cash-on-Cash-Rendite</translation>
    </message>
    <message>
        <source>IRR</source>
        <translation>IRR</translation>
    </message>
    <message>
        <source>NPV</source>
        <translation>Kapitalwert</translation>
    </message>
    <message>
        <source>Cap Rate</source>
        <translation>Kapitalisierungsrate</translation>
    </message>
    <message>
        <source>Debt Coverage Ratio</source>
        <translation>Schuldendienstdeckungsgrad</translation>
    </message>
    <message>
        <source>Glimmox Score</source>
        <translation>Glimmox-Score</translation>
    </message>
    <message>
        <source>Calculating financial metrics...</source>
        <translation>Finanzkennzahlen werden berechnet …</translation>
    </message>
    <message>
        <source>Complex calculations are running on a background thread</source>
        <translation>Aufwendige Berechnungen laufen im Hintergrund</translation>
    </message>
    <message>
        <source>Calculation Error</source>
        <translation>Berechnungsfehler</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Unexpected calculation error: the calculation was cancelled</source>
        <translation>Unerwarteter Berechnungsfehler: Die Berechnung wurde abgebrochen</translation>
    </message>
    <message>
        <source>Unexpected calculation error: </source>
        <translation>Unerwarteter Berechnungsfehler: </translation>
    </message>
    <message>
        <source>Several IRRs</source>
        <translation>Mehrere IRR</translation>
    </message>
    <message>
        <source>The cash flows change sign more than once, so the NPV is 0 at more than one rate. Other IRRs: %1</source>
        <translation>Die Cashflows wechseln mehr als einmal das Vorzeichen, daher ist der Kapitalwert bei mehr als einem Zinssatz 0. Weitere IRR: %1</translation>
    </message>
</context>
<context>
    <name>glimmox::AssumptionFields</name>
    <message>
        <source>Closing Costs</source>
        <translation>Kaufnebenkosten</translation>
    </message>
    <message>
        <source>$0</source>
        <translation>$0</translation>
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
        <source>purchase price</source>
        <translation>Kaufpreis</translation>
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
        <source>0.0%</source>
        <translation>0,0%</translation>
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
        <source>same as appreciation</source>
        <translation>wie Wertsteigerung</translation>
    </message>
    <message>
        <source>Expense Growth</source>
        <translation>Kostensteigerung</translation>
    </message>
    <message>
        <source>3.0%</source>
        <translation>3,0%</translation>
    </message>
    <message>
        <source>Selling Costs</source>
        <translation>Verkaufskosten</translation>
    </message>
    <message>
        <source>6.0%</source>
        <translation>6,0%</translation>
    </message>
    <message>
        <source>Discount Rate</source>
        <translation>Diskontierungszins</translation>
    </message>
    <message>
        <source>8.0%</source>
        <translation>8,0%</translation>
    </message>
</context>
<context>
    <name>glimmox::CapitalPlanEditor</name>
    <message>
        <source>No capital spending planned.</source>
        <translation>Keine Investitionen geplant.</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Entry %1</source>
        <translation>Eintrag %1</translation>
    </message>
    <message>
        <source>%1 Year</source>
        <translation>%1 Jahr</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>%1 Amount</source>
        <translation>%1 Betrag</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
</context>
<context>
    <name>glimmox::CashFlowChart</name>
    <message>
        <source>Yr %1</source>
        <translation>J. %1</translation>
    </message>
</context>
<context>
    <name>glimmox::CashFlowView</name>
    <message>
        <source>Year %1</source>
        <translation>Jahr %1</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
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
        <source>Calculating cash flow projections...</source>
        <translation>Cashflow-Prognose wird berechnet …</translation>
    </message>
    <message>
        <source>Processing complex financial calculations</source>
        <translation>Aufwendige Finanzberechnungen laufen</translation>
    </message>
    <message>
        <source>Cash Flow Calculation Error</source>
        <translation>Fehler bei der Cashflow-Berechnung</translation>
    </message>
    <message>
        <source>Cash Flow Chart</source>
        <translation>Cashflow-Diagramm</translation>
    </message>
    <message>
        <source>Cash Flow Table</source>
        <translation>Cashflow-Tabelle</translation>
    </message>
    <message>
        <source>Unexpected error: </source>
        <translation>Unerwarteter Fehler: </translation>
    </message>
</context>
<context>
    <name>glimmox::CompareDealsWindow</name>
    <message>
        <source>Unexpected calculation error: </source>
        <translation>Unerwarteter Berechnungsfehler: </translation>
    </message>
    <message>
        <source>Compare Deals</source>
        <translation>Deals vergleichen</translation>
    </message>
    <message>
        <source>At most %1 deals can be compared.</source>
        <translation>Es können höchstens %1 Deals verglichen werden.</translation>
    </message>
    <message>
        <source>Deals to Compare</source>
        <translation>Zu vergleichende Deals</translation>
    </message>
    <message>
        <source>Comparison</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <source>Calculating</source>
        <translation>Wird berechnet</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>CSV exportieren …</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Choose %1 to %2 deals to compare.</source>
        <translation>Wählen Sie %1 bis %2 Deals zum Vergleich.</translation>
    </message>
    <message>
        <source>%1 deals chosen.</source>
        <translation>%1 Deals ausgewählt.</translation>
    </message>
    <message>
        <source>the calculation was cancelled</source>
        <translation>die Berechnung wurde abgebrochen</translation>
    </message>
    <message>
        <source>Best value</source>
        <translation>Bester Wert</translation>
    </message>
    <message>
        <source>Export Comparison</source>
        <translation>Vergleich exportieren</translation>
    </message>
    <message>
        <source>Glimmox Starvel Comparison.csv</source>
        <translation>Glimmox Starvel Vergleich.csv</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Successfully exported to CSV</source>
        <translation>Erfolgreich als CSV exportiert</translation>
    </message>
    <message>
        <source>Failed to export: </source>
        <translation>Export fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Not set: the calculation uses this default</source>
        <translation>Nicht gesetzt: die Berechnung verwendet diesen Standardwert</translation>
    </message>
</context>
<context>
    <name>glimmox::ContentView</name>
    <message>
        <source>New Deal</source>
        <translation>Neuer Deal</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Edit Deal (%1)</source>
        <translation>Deal bearbeiten (%1)</translation>
    </message>
    <message>
        <source>Failed to open file: </source>
        <translation>Die Datei konnte nicht geöffnet werden: </translation>
    </message>
    <message>
        <source>Failed to import: </source>
        <translation>Import fehlgeschlagen: </translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Failed to import: nothing was imported.</source>
        <translation>Import fehlgeschlagen: Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Failed to import: the file holds no deals.</source>
        <translation>Import fehlgeschlagen: Die Datei enthält keine Deals.</translation>
    </message>
    <message>
        <source>Import 1 Deal</source>
        <translation>1 Deal importieren</translation>
    </message>
    <message>
        <source>Import %1 Deals</source>
        <translation>%1 Deals importieren</translation>
    </message>
    <message>
        <source>Failed to save file: </source>
        <translation>Die Datei konnte nicht gespeichert werden: </translation>
    </message>
    <message>
        <source>Successfully exported to CSV</source>
        <translation>Erfolgreich als CSV exportiert</translation>
    </message>
    <message>
        <source>Failed to export: </source>
        <translation>Export fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Successfully exported to PDF</source>
        <translation>Erfolgreich als PDF exportiert</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Importing deals from %1...</source>
        <translation>Deals werden aus %1 importiert...</translation>
    </message>
    <message>
        <source>Import Deals from CSV</source>
        <translation>Deals aus CSV importieren</translation>
    </message>
    <message>
        <source>There is not enough memory to import the file</source>
        <translation>Zum Importieren der Datei reicht der Speicher nicht</translation>
    </message>
    <message>
        <source>Open Deal</source>
        <translation>Deal öffnen</translation>
    </message>
    <message>
        <source>Failed to open file: nothing was opened.</source>
        <translation>Datei konnte nicht geöffnet werden: nichts wurde geöffnet.</translation>
    </message>
    <message>
        <source>Failed to open file: the file holds no deals.</source>
        <translation>Datei konnte nicht geöffnet werden: die Datei enthält keine Deals.</translation>
    </message>
    <message>
        <source>Open 1 Deal</source>
        <translation>1 Deal öffnen</translation>
    </message>
    <message>
        <source>Open %1 Deals</source>
        <translation>%1 Deals öffnen</translation>
    </message>
    <message>
        <source>Failed to open the example deals: </source>
        <translation>Die Beispiel-Deals konnten nicht geöffnet werden: </translation>
    </message>
    <message>
        <source>Open Example Deals</source>
        <translation>Beispiel-Deals öffnen</translation>
    </message>
</context>
<context>
    <name>glimmox::DealCsvImport</name>
    <message>
        <source>%1 is not a number: %2</source>
        <translation>%1 ist keine Zahl: %2</translation>
    </message>
    <message>
        <source>%1 is not a finite number: %2</source>
        <translation>%1 ist keine endliche Zahl: %2</translation>
    </message>
    <message>
        <source>%1 is not a whole number: %2</source>
        <translation>%1 ist keine ganze Zahl: %2</translation>
    </message>
    <message>
        <source>The file has no header line</source>
        <translation>Die Datei hat keine Kopfzeile</translation>
    </message>
    <message>
        <source>Line 1: the header has no &quot;Name&quot; column</source>
        <translation>Zeile 1: Die Kopfzeile hat keine Spalte „Name“</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>a quoted field is not closed</source>
        <translation>Ein Feld in Anführungszeichen ist nicht geschlossen</translation>
    </message>
    <message>
        <source>expected %1 fields, found %2</source>
        <translation>%1 Felder erwartet, %2 gefunden</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>Die Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The file %1 is larger than 256 MB.</source>
        <translation>Die Datei %1 ist größer als 256 MB.</translation>
    </message>
    <message>
        <source>No such file</source>
        <translation>Die Datei gibt es nicht</translation>
    </message>
    <message>
        <source>This is a folder, not a CSV file</source>
        <translation>Das ist ein Ordner, keine CSV-Datei</translation>
    </message>
    <message>
        <source>This is %1, not a CSV file</source>
        <translation>Das ist %1, keine CSV-Datei</translation>
    </message>
    <message>
        <source>There is not enough memory to read the file</source>
        <translation>Zum Lesen der Datei reicht der Speicher nicht</translation>
    </message>
    <message>
        <source>%1 is not a list of YEAR:AMOUNT: %2</source>
        <translation>%1 ist keine Liste aus JAHR:BETRAG: %2</translation>
    </message>
    <message>
        <source>Tier %1 is given without Tier %2</source>
        <translation>Stufe %1 ist ohne Stufe %2 angegeben</translation>
    </message>
    <message>
        <source>%1 is not a JSON list of investors, each with a name and a commitment: %2</source>
        <translation>%1 ist keine JSON-Liste von Investoren mit je einem Namen und einer Zusage: %2</translation>
    </message>
    <message>
        <source>%1 is not irr, pref, multiple or catchUp: %2</source>
        <translation>%1 ist nicht irr, pref, multiple oder catchUp: %2</translation>
    </message>
    <message>
        <source>%1 is not pariPassu or carvedOut: %2</source>
        <translation>%1 ist nicht pariPassu oder carvedOut: %2</translation>
    </message>
    <message>
        <source>Risk %1 needs its Low, Mode and High</source>
        <translation>Risk %1 braucht Low, Mode und High</translation>
    </message>
</context>
<context>
    <name>glimmox::DealDetailView</name>
    <message>
        <source>Edit Deal</source>
        <translation>Deal bearbeiten</translation>
    </message>
    <message>
        <source>Deal Views</source>
        <translation>Deal-Ansichten</translation>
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
        <source>Syndication</source>
        <translation>Syndizierung</translation>
    </message>
    <message>
        <source>Purchase Price: %1</source>
        <translation>Kaufpreis: %1</translation>
    </message>
    <message>
        <source>Equity</source>
        <translation>Eigenkapital</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Sensitivität</translation>
    </message>
    <message>
        <source>Pro Forma</source>
        <translation>Pro forma</translation>
    </message>
    <message>
        <source>Risk</source>
        <translation>Risiko</translation>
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
    <name>glimmox::DealFileManager</name>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON-Dateien (*.json)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Save Deal</source>
        <translation>Deal speichern</translation>
    </message>
    <message>
        <source>Open Deal</source>
        <translation>Deal öffnen</translation>
    </message>
    <message>
        <source>Export to CSV</source>
        <translation>Als CSV exportieren</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>Import Deals from CSV</source>
        <translation>Deals aus CSV importieren</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: %2</source>
        <translation>„%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The file is too large to be a deal file (%1 bytes; at most %2)</source>
        <translation>Die Datei ist zu groß für eine Deal-Datei (%1 Bytes; höchstens %2)</translation>
    </message>
    <message>
        <source>Untitled Deal</source>
        <translation>Unbenannter Deal</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is %1, not a regular file, and is left as it is</source>
        <translation>es ist %1, keine gewöhnliche Datei, und bleibt, wie es ist</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: only %2 of %3 bytes could be written (the disk may be full)</source>
        <translation>„%1“ konnte nicht geschrieben werden: Nur %2 von %3 Bytes ließen sich schreiben (der Datenträger ist vielleicht voll)</translation>
    </message>
    <message>
        <source>Cannot read the file: </source>
        <translation>Die Datei kann nicht gelesen werden: </translation>
    </message>
    <message>
        <source>The input is too large to be a deal file (more than %1 bytes)</source>
        <translation>Die Eingabe ist zu groß für eine Deal-Datei (mehr als %1 Bytes)</translation>
    </message>
    <message>
        <source>There is not enough memory to read the file</source>
        <translation>Zum Lesen der Datei reicht der Speicher nicht</translation>
    </message>
    <message>
        <source>No such file</source>
        <translation>Die Datei gibt es nicht</translation>
    </message>
    <message>
        <source>Cannot open the file: </source>
        <translation>Die Datei kann nicht geöffnet werden: </translation>
    </message>
    <message>
        <source>Cannot follow the path: </source>
        <translation>Dem Pfad kann nicht gefolgt werden: </translation>
    </message>
    <message>
        <source>This is a folder, not a deal file</source>
        <translation>Das ist ein Ordner, keine Deal-Datei</translation>
    </message>
    <message>
        <source>This is %1, not a deal file</source>
        <translation>Das ist %1, keine Deal-Datei</translation>
    </message>
    <message>
        <source>Could not read &quot;%1&quot;: there is not enough memory</source>
        <translation>„%1“ konnte nicht gelesen werden: Der Speicher reicht nicht</translation>
    </message>
    <message>
        <source>Could not read &quot;%1&quot;: %2</source>
        <translation>„%1“ konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a deal file: %2</source>
        <translation>„%1“ ist keine Deal-Datei: %2</translation>
    </message>
    <message>
        <source>Could not save &quot;%1&quot;. %2</source>
        <translation>„%1“ konnte nicht gespeichert werden. %2</translation>
    </message>
    <message>
        <source>Deal files (*.json *.jsonl)</source>
        <translation>Deal-Dateien (*.json *.jsonl)</translation>
    </message>
    <message>
        <source>CSV or JSON Lines files (*.csv *.jsonl)</source>
        <translation>CSV- oder JSON-Lines-Dateien (*.csv *.jsonl)</translation>
    </message>
    <message>
        <source>JSON Lines files (*.jsonl)</source>
        <translation>JSON-Lines-Dateien (*.jsonl)</translation>
    </message>
    <message>
        <source>SQLite databases (*.sqlite)</source>
        <translation>SQLite-Datenbanken (*.sqlite)</translation>
    </message>
    <message>
        <source>Back Up Library</source>
        <translation>Bibliothek sichern</translation>
    </message>
    <message>
        <source>Export Library</source>
        <translation>Bibliothek exportieren</translation>
    </message>
</context>
<context>
    <name>glimmox::DealInputView</name>
    <message>
        <source>Edit Deal</source>
        <translation>Deal bearbeiten</translation>
    </message>
    <message>
        <source>New Deal</source>
        <translation>Neuer Deal</translation>
    </message>
    <message>
        <source>Property Name</source>
        <translation>Objektname</translation>
    </message>
    <message>
        <source>Property Information</source>
        <translation>Objektangaben</translation>
    </message>
    <message>
        <source>Deal Name</source>
        <translation>Deal-Name</translation>
    </message>
    <message>
        <source>Financing</source>
        <translation>Finanzierung</translation>
    </message>
    <message>
        <source>Income &amp; Expenses</source>
        <translation>Einnahmen &amp; Ausgaben</translation>
    </message>
    <message>
        <source>Investment Assumptions</source>
        <translation>Investitionsannahmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Anlegen</translation>
    </message>
    <message>
        <source>Cancel (%1)</source>
        <translation>Abbrechen (%1)</translation>
    </message>
    <message>
        <source> years</source>
        <translation> Jahre</translation>
    </message>
    <message>
        <source>More Assumptions</source>
        <translation>Weitere Annahmen</translation>
    </message>
    <message>
        <source>Financing &amp; Exit</source>
        <translation>Finanzierung &amp; Exit</translation>
    </message>
</context>
<context>
    <name>glimmox::DealLibrary</name>
    <message>
        <source>The deal library %1 is not a file.</source>
        <translation>Die Deal-Bibliothek %1 ist keine Datei.</translation>
    </message>
    <message>
        <source>The folder of the deal library %1 cannot be created.</source>
        <translation>Der Ordner der Deal-Bibliothek %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The SQLite driver of Qt SQL is not installed.</source>
        <translation>Der SQLite-Treiber von Qt SQL ist nicht installiert.</translation>
    </message>
    <message>
        <source>The deal library %1 cannot be opened: %2</source>
        <translation>Die Deal-Bibliothek %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The deal library %1 cannot be read: %2</source>
        <translation>Die Deal-Bibliothek %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The deal library %1 is damaged: %2</source>
        <translation>Die Deal-Bibliothek %1 ist beschädigt: %2</translation>
    </message>
    <message>
        <source>The deal library %1 was written by a newer version of Glimmox Starvel (schema %2; this version reads up to %3).</source>
        <translation>Die Deal-Bibliothek %1 wurde von einer neueren Version von Glimmox Starvel geschrieben (Schema %2; diese Version liest bis %3).</translation>
    </message>
    <message>
        <source>The file %1 is an SQLite database, but not a deal library.</source>
        <translation>Die Datei %1 ist eine SQLite-Datenbank, aber keine Deal-Bibliothek.</translation>
    </message>
    <message>
        <source>The deal library could not be written: %1</source>
        <translation>Die Deal-Bibliothek konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The deal library is locked by another program.</source>
        <translation>Die Deal-Bibliothek ist von einem anderen Programm gesperrt.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>the deal is not in it</source>
        <translation>der Deal ist nicht darin</translation>
    </message>
    <message>
        <source>The deal library %1 is in use by another program.</source>
        <translation>Die Deal-Bibliothek %1 wird von einem anderen Programm verwendet.</translation>
    </message>
    <message>
        <source>The deal library %1 is in use by another program (process %2).</source>
        <translation>Die Deal-Bibliothek %1 wird von einem anderen Programm verwendet (Prozess %2).</translation>
    </message>
    <message>
        <source>its lock file cannot be written</source>
        <translation>ihre Sperrdatei kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>glimmox::DealListModel</name>
    <message>
        <source>, Glimmox Score %1</source>
        <translation>, Glimmox-Score %1</translation>
    </message>
    <message>
        <source>Unnamed Deal</source>
        <translation>Unbenannter Deal</translation>
    </message>
</context>
<context>
    <name>glimmox::DealStore</name>
    <message>
        <source>Unnamed Deal</source>
        <translation>Unbenannter Deal</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>%1 hinzufügen</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>%1 bearbeiten</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
    <message>
        <source>Move %1</source>
        <translation>%1 verschieben</translation>
    </message>
    <message>
        <source>%1
The change was not made.</source>
        <translation>%1
Die Änderung wurde nicht vorgenommen.</translation>
    </message>
    <message>
        <source>Open %1 Deals</source>
        <translation>%1 Deals öffnen</translation>
    </message>
</context>
<context>
    <name>glimmox::DealWorkbook</name>
    <message>
        <source>The workbook cannot be written: %1</source>
        <translation>Die Arbeitsmappe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>the library could not start it</source>
        <translation>die Bibliothek konnte sie nicht anlegen</translation>
    </message>
</context>
<context>
    <name>glimmox::DetailsView</name>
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
    <message>
        <source>%1 years</source>
        <translation>%1 Jahre</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Assumptions</source>
        <translation>Annahmen</translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation>Kaufpreis</translation>
    </message>
    <message>
        <source>Closing Costs</source>
        <translation>Kaufnebenkosten</translation>
    </message>
    <message>
        <source>Rehab Cost</source>
        <translation>Sanierungskosten</translation>
    </message>
    <message>
        <source>Acquisition Fee</source>
        <translation>Ankaufsgebühr</translation>
    </message>
    <message>
        <source>Total Uses</source>
        <translation>Mittelverwendung gesamt</translation>
    </message>
    <message>
        <source>Loan</source>
        <translation>Darlehen</translation>
    </message>
    <message>
        <source>LP Equity</source>
        <translation>LP-Eigenkapital</translation>
    </message>
    <message>
        <source>GP Equity</source>
        <translation>GP-Eigenkapital</translation>
    </message>
    <message>
        <source>Equity</source>
        <translation>Eigenkapital</translation>
    </message>
    <message>
        <source>Total Sources</source>
        <translation>Mittelherkunft gesamt</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Differenz</translation>
    </message>
    <message>
        <source>Financing &amp; Exit</source>
        <translation>Finanzierung &amp; Exit</translation>
    </message>
    <message>
        <source>Sources and Uses</source>
        <translation>Mittelherkunft und -verwendung</translation>
    </message>
    <message>
        <source>Pro Forma Figures</source>
        <translation>Pro-forma-Kennzahlen</translation>
    </message>
</context>
<context>
    <name>glimmox::DistributionChart</name>
    <message>
        <source>Yr %1: LP %2, GP %3</source>
        <translation>J. %1: LP %2, GP %3</translation>
    </message>
    <message>
        <source>Yr %1</source>
        <translation>J. %1</translation>
    </message>
    <message>
        <source>Yr %1: LP %2, GP %3, contributions LP %4, GP %5</source>
        <translation>J. %1: LP %2, GP %3, Einlagen LP %4, GP %5</translation>
    </message>
</context>
<context>
    <name>glimmox::EmptyStateView</name>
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
        <source>Open Example Deals</source>
        <translation>Beispiel-Deals öffnen</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>Suche löschen</translation>
    </message>
    <message>
        <source>No Matching Deals</source>
        <translation>Keine passenden Deals</translation>
    </message>
    <message>
        <source>No deal&apos;s name contains the search text.</source>
        <translation>Kein Deal-Name enthält den Suchtext.</translation>
    </message>
</context>
<context>
    <name>glimmox::EquityChart</name>
    <message>
        <source>Yr %1: property value %2, loan balance %3, equity %4</source>
        <translation>J. %1: Immobilienwert %2, Restschuld %3, Eigenkapital %4</translation>
    </message>
    <message>
        <source>Yr %1</source>
        <translation>J. %1</translation>
    </message>
    <message>
        <source>Yr %1: contribution %2</source>
        <translation>J. %1: Einlage %2</translation>
    </message>
    <message>
        <source>Yr %1 (refinance): property value %2, loan balance %3, equity %4</source>
        <translation>J. %1 (Refinanzierung): Objektwert %2, Restschuld %3, Eigenkapital %4</translation>
    </message>
</context>
<context>
    <name>glimmox::EquityView</name>
    <message>
        <source>Year %1</source>
        <translation>Jahr %1</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Interest</source>
        <translation>Zinsen</translation>
    </message>
    <message>
        <source>Principal</source>
        <translation>Tilgung</translation>
    </message>
    <message>
        <source>Loan Balance</source>
        <translation>Restschuld</translation>
    </message>
    <message>
        <source>Property Value</source>
        <translation>Immobilienwert</translation>
    </message>
    <message>
        <source>Equity</source>
        <translation>Eigenkapital</translation>
    </message>
    <message>
        <source>Calculating the amortization...</source>
        <translation>Tilgung wird berechnet …</translation>
    </message>
    <message>
        <source>Following the loan and the property&apos;s value year by year</source>
        <translation>Darlehen und Immobilienwert Jahr für Jahr</translation>
    </message>
    <message>
        <source>Equity Calculation Error</source>
        <translation>Fehler bei der Eigenkapitalberechnung</translation>
    </message>
    <message>
        <source>Equity Chart</source>
        <translation>Eigenkapital-Diagramm</translation>
    </message>
    <message>
        <source>Equity Table</source>
        <translation>Eigenkapital-Tabelle</translation>
    </message>
    <message>
        <source>Unexpected calculation error: </source>
        <translation>Unerwarteter Berechnungsfehler: </translation>
    </message>
    <message>
        <source>the calculation was cancelled</source>
        <translation>die Berechnung wurde abgebrochen</translation>
    </message>
    <message>
        <source>Year %1 (interest only)</source>
        <translation>Jahr %1 (tilgungsfrei)</translation>
    </message>
    <message>
        <source>Year %1 (refinance)</source>
        <translation>Jahr %1 (Refinanzierung)</translation>
    </message>
    <message>
        <source>Contribution</source>
        <translation>Einlage</translation>
    </message>
    <message>
        <source>Refinance</source>
        <translation>Refinanzierung</translation>
    </message>
</context>
<context>
    <name>glimmox::FinancingExitSection</name>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>by appreciation</source>
        <translation>nach Wertsteigerung</translation>
    </message>
    <message>
        <source>Refinance</source>
        <translation>Refinanzierung</translation>
    </message>
    <message>
        <source> years</source>
        <translation> Jahre</translation>
    </message>
</context>
<context>
    <name>glimmox::GlimmoxStarvelApp</name>
    <message>
        <source>

The file is kept as it is. The deals of this session are not kept after it ends; save the ones you need to deal files.</source>
        <translation>

Die Datei bleibt, wie sie ist. Die Deals dieser Sitzung werden nach ihrem Ende nicht aufbewahrt; speichern Sie die benötigten in Deal-Dateien.</translation>
    </message>
    <message>
        <source>

Glimmox Starvel runs already but does not take this launch. Bring its window to the front, or end it and start Glimmox Starvel again.</source>
        <translation>

Glimmox Starvel läuft bereits, nimmt diesen Start aber nicht an. Holen Sie sein Fenster nach vorn, oder beenden Sie es und starten Sie Glimmox Starvel erneut.</translation>
    </message>
    <message>
        <source>Deal Library in Use</source>
        <translation>Deal-Bibliothek in Verwendung</translation>
    </message>
</context>
<context>
    <name>glimmox::HelpWindow</name>
    <message>
        <source>Glimmox Starvel Help</source>
        <translation>Glimmox-Starvel-Hilfe</translation>
    </message>
    <message>
        <source>Search the Guide</source>
        <translation>Im Handbuch suchen</translation>
    </message>
    <message>
        <source>Search Result</source>
        <translation>Suchergebnis</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Guide Page</source>
        <translation>Handbuchseite</translation>
    </message>
    <message>
        <source>&lt;p&gt;The user guide could not be read: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Das Handbuch konnte nicht gelesen werden: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>No page holds &quot;%1&quot;</source>
        <translation>Keine Seite enthält „%1“</translation>
    </message>
    <message>
        <source>1 page holds &quot;%1&quot;</source>
        <translation>1 Seite enthält „%1“</translation>
    </message>
    <message>
        <source>%1 pages hold &quot;%2&quot;</source>
        <translation>%1 Seiten enthalten „%2“</translation>
    </message>
</context>
<context>
    <name>glimmox::InvestorTableModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Commitment</source>
        <translation>Zusage</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <source>IRR</source>
        <translation>IRR</translation>
    </message>
    <message>
        <source>Multiple</source>
        <translation>Multiplikator</translation>
    </message>
    <message>
        <source>Profit</source>
        <translation>Gewinn</translation>
    </message>
</context>
<context>
    <name>glimmox::InvestorsEditor</name>
    <message>
        <source>Add Investor</source>
        <translation>Investor hinzufügen</translation>
    </message>
    <message>
        <source>Remove Investor</source>
        <translation>Investor entfernen</translation>
    </message>
    <message>
        <source>Import Investors...</source>
        <translation>Investoren importieren...</translation>
    </message>
    <message>
        <source>No investors: the LPs are one account. Add investors or import them from a CSV file of names and commitments.</source>
        <translation>Keine Investoren: die LPs sind ein Konto. Fügen Sie Investoren hinzu oder importieren Sie sie aus einer CSV-Datei mit Namen und Zusagen.</translation>
    </message>
    <message>
        <source>Investors</source>
        <translation>Investoren</translation>
    </message>
    <message>
        <source>Replace the investors with those of a CSV file of two columns, name and commitment</source>
        <translation>Die Investoren durch die einer CSV-Datei mit zwei Spalten, Name und Zusage, ersetzen</translation>
    </message>
    <message>
        <source>Investors message</source>
        <translation>Investoren-Hinweis</translation>
    </message>
    <message>
        <source>Investor %1</source>
        <translation>Investor %1</translation>
    </message>
    <message>
        <source>The commitment is not a number: &quot;%1&quot;</source>
        <translation>Die Zusage ist keine Zahl: „%1“</translation>
    </message>
    <message>
        <source>Import Investors</source>
        <translation>Investoren importieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
</context>
<context>
    <name>glimmox::LibraryExchange</name>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Speicher</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is a file of the deal library itself</source>
        <translation>es ist eine Datei der Deal-Bibliothek selbst</translation>
    </message>
    <message>
        <source>The deal library is locked by another program.</source>
        <translation>Die Deal-Bibliothek ist von einem anderen Programm gesperrt.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Could not back up the deal library to &quot;%1&quot;: %2</source>
        <translation>Die Deal-Bibliothek konnte nicht nach „%1“ gesichert werden: %2</translation>
    </message>
    <message>
        <source>the deal library %1 is not there</source>
        <translation>die Deal-Bibliothek %1 ist nicht vorhanden</translation>
    </message>
    <message>
        <source>the copy could not be closed</source>
        <translation>die Kopie konnte nicht geschlossen werden</translation>
    </message>
    <message>
        <source>There is not enough memory to write the file</source>
        <translation>Es ist nicht genug Speicher vorhanden, um die Datei zu schreiben</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: %2</source>
        <translation>„%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
</context>
<context>
    <name>glimmox::LibraryFlow</name>
    <message>
        <source>the work was stopped</source>
        <translation>die Arbeit wurde abgebrochen</translation>
    </message>
    <message>
        <source>Failed to back up the library: the deals of this session are not kept in a library.</source>
        <translation>Bibliothek konnte nicht gesichert werden: die Deals dieser Sitzung werden in keiner Bibliothek geführt.</translation>
    </message>
    <message>
        <source>Failed to back up the library: </source>
        <translation>Bibliothek konnte nicht gesichert werden: </translation>
    </message>
    <message>
        <source>Backed up the deal library to %1</source>
        <translation>Deal-Bibliothek nach %1 gesichert</translation>
    </message>
    <message>
        <source>Back Up Library</source>
        <translation>Bibliothek sichern</translation>
    </message>
    <message>
        <source>Backing up the deal library...</source>
        <translation>Deal-Bibliothek wird gesichert...</translation>
    </message>
    <message>
        <source>Failed to export: </source>
        <translation>Export fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Successfully exported to JSON Lines</source>
        <translation>Erfolgreich als JSON Lines exportiert</translation>
    </message>
    <message>
        <source>Export Library</source>
        <translation>Bibliothek exportieren</translation>
    </message>
    <message>
        <source>Exporting 1 deal...</source>
        <translation>1 Deal wird exportiert...</translation>
    </message>
    <message>
        <source>Exporting %1 deals...</source>
        <translation>%1 Deals werden exportiert...</translation>
    </message>
</context>
<context>
    <name>glimmox::LoanSizingSheet</name>
    <message>
        <source>Loan-to-Value (%)</source>
        <translation>Beleihungsauslauf (%)</translation>
    </message>
    <message>
        <source>Loan-to-Value Limit</source>
        <translation>Grenze Beleihungsauslauf</translation>
    </message>
    <message>
        <source>Debt Coverage (×)</source>
        <translation>Schuldendienstdeckung (×)</translation>
    </message>
    <message>
        <source>Debt Coverage Limit</source>
        <translation>Grenze Schuldendienstdeckung</translation>
    </message>
    <message>
        <source>Debt Yield (%)</source>
        <translation>Debt Yield (%)</translation>
    </message>
    <message>
        <source>Debt Yield Limit</source>
        <translation>Grenze Debt Yield</translation>
    </message>
    <message>
        <source>Size Loan</source>
        <translation>Darlehen bemessen</translation>
    </message>
    <message>
        <source>The largest loan for %1</source>
        <translation>Das höchste Darlehen für %1</translation>
    </message>
    <message>
        <source>Loan by Limit</source>
        <translation>Darlehen nach Grenze</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Choose at least one limit.</source>
        <translation>Wählen Sie mindestens eine Grenze.</translation>
    </message>
    <message>
        <source>Loan</source>
        <translation>Darlehen</translation>
    </message>
    <message>
        <source>Binding</source>
        <translation>Bindend</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Maximum Loan</source>
        <translation>Höchstes Darlehen</translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation>Kaufpreis</translation>
    </message>
    <message>
        <source>Apply sets the loan to %1 and the down payment to %2.</source>
        <translation>Übernehmen setzt das Darlehen auf %1 und die Anzahlung auf %2.</translation>
    </message>
    <message>
        <source>Apply Loan Size</source>
        <translation>Darlehenshöhe übernehmen</translation>
    </message>
</context>
<context>
    <name>glimmox::MainWindow</name>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Glimmox Starvel Syndication Analyzer</source>
        <translation>Glimmox Starvel Syndication Analyzer</translation>
    </message>
    <message>
        <source>Real Estate Deal Analysis</source>
        <translation>Analyse von Immobilien-Deals</translation>
    </message>
</context>
<context>
    <name>glimmox::MaxOfferSheet</name>
    <message>
        <source>%1 at least</source>
        <translation>%1 mindestens</translation>
    </message>
    <message>
        <source>Maximum Offer</source>
        <translation>Höchstgebot</translation>
    </message>
    <message>
        <source>The most to pay for %1</source>
        <translation>Das Höchste, was für %1 zu zahlen ist</translation>
    </message>
    <message>
        <source>Choose the targets, then Compute.</source>
        <translation>Wählen Sie die Ziele, dann „Berechnen“.</translation>
    </message>
    <message>
        <source>Figures at That Price</source>
        <translation>Kennzahlen zu diesem Preis</translation>
    </message>
    <message>
        <source>At That Price</source>
        <translation>Zu diesem Preis</translation>
    </message>
    <message>
        <source>Calculating</source>
        <translation>Wird berechnet</translation>
    </message>
    <message>
        <source>Compute</source>
        <translation>Berechnen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Change Offer Targets</source>
        <translation>Gebotsziele ändern</translation>
    </message>
    <message>
        <source>Choose at least one target.</source>
        <translation>Wählen Sie mindestens ein Ziel.</translation>
    </message>
    <message>
        <source>Searching for the highest price...</source>
        <translation>Höchster Preis wird gesucht …</translation>
    </message>
    <message>
        <source>The search was cancelled</source>
        <translation>Die Suche wurde abgebrochen</translation>
    </message>
    <message>
        <source>At $1: %1 is not met.</source>
        <translation>Bei 1 $: %1 wird nicht erreicht.</translation>
    </message>
    <message>
        <source>At $1: %1</source>
        <translation>Bei 1 $: %1</translation>
    </message>
    <message>
        <source>Highest price: %1</source>
        <translation>Höchster Preis: %1</translation>
    </message>
    <message>
        <source>Cash-on-Cash Return</source>
        <translation>Cash-on-Cash-Rendite</translation>
    </message>
    <message>
        <source>IRR</source>
        <translation>IRR</translation>
    </message>
    <message>
        <source>NPV</source>
        <translation>Kapitalwert</translation>
    </message>
    <message>
        <source>Cap Rate</source>
        <translation>Kapitalisierungsrate</translation>
    </message>
    <message>
        <source>Debt Coverage Ratio</source>
        <translation>Schuldendienstdeckungsgrad</translation>
    </message>
    <message>
        <source>Monthly Cash Flow</source>
        <translation>Monatlicher Cashflow</translation>
    </message>
    <message>
        <source>Glimmox Score</source>
        <translation>Glimmox-Score</translation>
    </message>
    <message>
        <source>Apply Maximum Offer</source>
        <translation>Höchstgebot übernehmen</translation>
    </message>
    <message>
        <source>Cash-on-Cash</source>
        <translation>Cash-on-Cash</translation>
    </message>
    <message>
        <source>Debt Coverage</source>
        <translation>Schuldendienstdeckung</translation>
    </message>
    <message>
        <source>Limited by the search range: at most %1 times today&apos;s price.</source>
        <translation>Begrenzt durch den Suchbereich: höchstens das %1-Fache des heutigen Preises.</translation>
    </message>
    <message>
        <source>Limited by the calculation: a dollar more gives &quot;%1&quot;.</source>
        <translation>Begrenzt durch die Berechnung: ein Dollar mehr ergibt „%1“.</translation>
    </message>
    <message>
        <source>Limited by %1: a dollar more misses it.</source>
        <translation>Begrenzt durch %1: ein Dollar mehr verfehlt es.</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>LP IRR</source>
        <translation>LP-IRR</translation>
    </message>
</context>
<context>
    <name>glimmox::MenuCommands</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>New Deal</source>
        <translation>Neuer Deal</translation>
    </message>
    <message>
        <source>Open Deal...</source>
        <translation>Deal öffnen …</translation>
    </message>
    <message>
        <source>Import Deals from CSV...</source>
        <translation>Deals aus CSV importieren …</translation>
    </message>
    <message>
        <source>Save Deal</source>
        <translation>Deal speichern</translation>
    </message>
    <message>
        <source>Save Deal As...</source>
        <translation>Deal speichern unter …</translation>
    </message>
    <message>
        <source>Export to CSV...</source>
        <translation>Als CSV exportieren …</translation>
    </message>
    <message>
        <source>Export to PDF...</source>
        <translation>Als PDF exportieren …</translation>
    </message>
    <message>
        <source>Export Deal Report...</source>
        <translation>Deal-Bericht exportieren …</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken …</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Duplicate Deal</source>
        <translation>Deal duplizieren</translation>
    </message>
    <message>
        <source>Delete Deal</source>
        <translation>Deal löschen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Show/Hide Sidebar</source>
        <translation>Seitenleiste ein-/ausblenden</translation>
    </message>
    <message>
        <source>Analysis Tab</source>
        <translation>Reiter Analyse</translation>
    </message>
    <message>
        <source>Cash Flow Tab</source>
        <translation>Reiter Cashflow</translation>
    </message>
    <message>
        <source>Details Tab</source>
        <translation>Reiter Details</translation>
    </message>
    <message>
        <source>Syndication Tab</source>
        <translation>Reiter Syndizierung</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Glimmox Starvel Help</source>
        <translation>Glimmox-Starvel-Hilfe</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>About Glimmox Starvel</source>
        <translation>Über Glimmox Starvel</translation>
    </message>
    <message>
        <source>Clear Recent</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Duplicate %1</source>
        <translation>%1 duplizieren</translation>
    </message>
    <message>
        <source>Unnamed Deal</source>
        <translation>Unbenannter Deal</translation>
    </message>
    <message>
        <source>The user guide is not installed.</source>
        <translation>Das Benutzerhandbuch ist nicht installiert.</translation>
    </message>
    <message>
        <source>File Operations:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Open Deal</source>
        <translation>Deal öffnen</translation>
    </message>
    <message>
        <source>Save Deal As</source>
        <translation>Deal speichern unter</translation>
    </message>
    <message>
        <source>Export to CSV</source>
        <translation>Als CSV exportieren</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>Export Deal Report</source>
        <translation>Deal-Bericht exportieren</translation>
    </message>
    <message>
        <source>Print Deal Report</source>
        <translation>Deal-Bericht drucken</translation>
    </message>
    <message>
        <source>Edit Operations:</source>
        <translation>Bearbeiten:</translation>
    </message>
    <message>
        <source>Edit Deal</source>
        <translation>Deal bearbeiten</translation>
    </message>
    <message>
        <source>View Operations:</source>
        <translation>Ansicht:</translation>
    </message>
    <message>
        <source>Toggle Sidebar</source>
        <translation>Seitenleiste ein-/ausblenden</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>General:</source>
        <translation>Allgemein:</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Glimmox Starvel Syndication Analyzer&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Real Estate Deal Analysis: cash-on-cash return, cap rate, IRR, NPV, debt coverage and the Glimmox Score for every deal.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Glimmox Starvel Syndication Analyzer&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Analyse von Immobilien-Deals: Cash-on-Cash-Rendite, Kapitalisierungsrate, interner Zinsfuß (IRR), Kapitalwert (NPV), Schuldendienstdeckungsgrad und der Glimmox-Score für jeden Deal.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Compare Deals...</source>
        <translation>Deals vergleichen …</translation>
    </message>
    <message>
        <source>Compare Deals</source>
        <translation>Deals vergleichen</translation>
    </message>
    <message>
        <source>Equity Tab</source>
        <translation>Reiter Eigenkapital</translation>
    </message>
    <message>
        <source>Move Deal Up</source>
        <translation>Deal nach oben</translation>
    </message>
    <message>
        <source>Move Deal Down</source>
        <translation>Deal nach unten</translation>
    </message>
    <message>
        <source>Sensitivity Tab</source>
        <translation>Reiter Sensitivität</translation>
    </message>
    <message>
        <source>Maximum Offer...</source>
        <translation>Höchstgebot …</translation>
    </message>
    <message>
        <source>Export Deal Workbook...</source>
        <translation>Deal-Arbeitsmappe exportieren...</translation>
    </message>
    <message>
        <source>Back Up Library...</source>
        <translation>Bibliothek sichern...</translation>
    </message>
    <message>
        <source>Export Library...</source>
        <translation>Bibliothek exportieren...</translation>
    </message>
    <message>
        <source>Size Loan...</source>
        <translation>Darlehen bemessen...</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Pro Forma Tab</source>
        <translation>Tab Pro forma</translation>
    </message>
    <message>
        <source>Open Example Deals</source>
        <translation>Beispiel-Deals öffnen</translation>
    </message>
    <message>
        <source>Export Deal Workbook</source>
        <translation>Deal-Arbeitsmappe exportieren</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Risk Tab</source>
        <translation>Tab Risiko</translation>
    </message>
    <message>
        <source>Investor Statements...</source>
        <translation>Investorenabrechnungen...</translation>
    </message>
</context>
<context>
    <name>glimmox::MoreMetricsPanel</name>
    <message>
        <source>Total Cash Invested</source>
        <translation>Investiertes Eigenkapital</translation>
    </message>
    <message>
        <source>Net Operating Income</source>
        <translation>Nettobetriebsergebnis</translation>
    </message>
    <message>
        <source>Monthly Cash Flow</source>
        <translation>Monatlicher Cashflow</translation>
    </message>
    <message>
        <source>Gross Rent Multiplier</source>
        <translation>Bruttomietmultiplikator</translation>
    </message>
    <message>
        <source>Break-Even Occupancy</source>
        <translation>Break-even-Auslastung</translation>
    </message>
    <message>
        <source>Equity Multiple</source>
        <translation>Eigenkapitalmultiplikator</translation>
    </message>
    <message>
        <source>Total Profit</source>
        <translation>Gesamtgewinn</translation>
    </message>
    <message>
        <source>Sale Proceeds</source>
        <translation>Verkaufserlös</translation>
    </message>
    <message>
        <source>Loan Balance at Sale</source>
        <translation>Restschuld beim Verkauf</translation>
    </message>
    <message>
        <source>More Metrics</source>
        <translation>Weitere Kennzahlen</translation>
    </message>
    <message>
        <source>MIRR</source>
        <translation>MIRR</translation>
    </message>
</context>
<context>
    <name>glimmox::PreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>The investor report is presented by:</source>
        <translation>Der Investorenbericht wird vorgelegt von:</translation>
    </message>
    <message>
        <source>Sponsor Name</source>
        <translation>Name des Sponsors</translation>
    </message>
    <message>
        <source>No sponsor</source>
        <translation>Kein Sponsor</translation>
    </message>
    <message>
        <source>Logo Preview</source>
        <translation>Logo-Vorschau</translation>
    </message>
    <message>
        <source>Choose Logo...</source>
        <translation>Logo wählen...</translation>
    </message>
    <message>
        <source>Clear Logo</source>
        <translation>Logo entfernen</translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation>Haftungsausschluss</translation>
    </message>
    <message>
        <source>Use Default Disclaimer</source>
        <translation>Standard-Haftungsausschluss verwenden</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Choose Logo</source>
        <translation>Logo wählen</translation>
    </message>
    <message>
        <source>Logo images (*.png *.svg)</source>
        <translation>Logo-Bilder (*.png *.svg)</translation>
    </message>
    <message>
        <source>The logo was not changed: %1</source>
        <translation>Das Logo wurde nicht geändert: %1</translation>
    </message>
    <message>
        <source>No logo</source>
        <translation>Kein Logo</translation>
    </message>
</context>
<context>
    <name>glimmox::ProFormaView</name>
    <message>
        <source>Gross Potential Rent</source>
        <translation>Potenzielle Bruttomiete</translation>
    </message>
    <message>
        <source>Other Income</source>
        <translation>Sonstige Einnahmen</translation>
    </message>
    <message>
        <source>Vacancy Loss</source>
        <translation>Leerstandsverlust</translation>
    </message>
    <message>
        <source>Effective Gross Income</source>
        <translation>Effektive Bruttoeinnahmen</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>Verwaltung</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Instandhaltung</translation>
    </message>
    <message>
        <source>Reserves</source>
        <translation>Rücklagen</translation>
    </message>
    <message>
        <source>Operating Expenses</source>
        <translation>Betriebskosten</translation>
    </message>
    <message>
        <source>Net Operating Income</source>
        <translation>Nettobetriebsergebnis</translation>
    </message>
    <message>
        <source>Debt Service</source>
        <translation>Schuldendienst</translation>
    </message>
    <message>
        <source>Capital Spending</source>
        <translation>Investitionen</translation>
    </message>
    <message>
        <source>Refinance Proceeds</source>
        <translation>Refinanzierungserlös</translation>
    </message>
    <message>
        <source>Sale Price</source>
        <translation>Verkaufspreis</translation>
    </message>
    <message>
        <source>Selling Costs</source>
        <translation>Verkaufskosten</translation>
    </message>
    <message>
        <source>Loan Payoff</source>
        <translation>Darlehensablösung</translation>
    </message>
    <message>
        <source>Sale Proceeds</source>
        <translation>Verkaufserlös</translation>
    </message>
    <message>
        <source>Cash Flow</source>
        <translation>Cashflow</translation>
    </message>
    <message>
        <source>Debt Coverage</source>
        <translation>Schuldendienstdeckung</translation>
    </message>
    <message>
        <source>NOI per Unit</source>
        <translation>NOI je Einheit</translation>
    </message>
    <message>
        <source>Calculating the pro forma...</source>
        <translation>Pro forma wird berechnet...</translation>
    </message>
    <message>
        <source>Laying out the deal&apos;s years line by line</source>
        <translation>Die Jahre des Deals werden Zeile für Zeile aufgestellt</translation>
    </message>
    <message>
        <source>Pro Forma Calculation Error</source>
        <translation>Fehler bei der Pro-forma-Berechnung</translation>
    </message>
    <message>
        <source>No Years to Show</source>
        <translation>Keine Jahre anzuzeigen</translation>
    </message>
    <message>
        <source>The deal&apos;s pro forma has no year.</source>
        <translation>Die Pro forma des Deals hat kein Jahr.</translation>
    </message>
    <message>
        <source>Pro Forma</source>
        <translation>Pro forma</translation>
    </message>
    <message>
        <source>Pro Forma Table</source>
        <translation>Pro-forma-Tabelle</translation>
    </message>
    <message>
        <source>Unexpected calculation error: </source>
        <translation>Unerwarteter Berechnungsfehler: </translation>
    </message>
    <message>
        <source>the calculation was cancelled</source>
        <translation>die Berechnung wurde abgebrochen</translation>
    </message>
</context>
<context>
    <name>glimmox::ReportFlow</name>
    <message>
        <source>Export Deal Report</source>
        <translation>Deal-Bericht exportieren</translation>
    </message>
    <message>
        <source>Failed to export: </source>
        <translation>Export fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Export was cancelled</source>
        <translation>Der Export wurde abgebrochen</translation>
    </message>
    <message>
        <source>Failed to print: the printer could not be started</source>
        <translation>Drucken fehlgeschlagen: Der Drucker konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Preparing the deal report...</source>
        <translation>Deal-Bericht wird vorbereitet …</translation>
    </message>
    <message>
        <source>Deal Report</source>
        <translation>Deal-Bericht</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>the logo of the Preferences cannot be used: %1</source>
        <translation>das Logo der Einstellungen kann nicht verwendet werden: %1</translation>
    </message>
    <message>
        <source>Paper Size</source>
        <translation>Papierformat</translation>
    </message>
    <message>
        <source>US Letter</source>
        <translation>US Letter</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Export Deal Workbook</source>
        <translation>Deal-Arbeitsmappe exportieren</translation>
    </message>
    <message>
        <source>Excel workbooks (*.xlsx)</source>
        <translation>Excel-Arbeitsmappen (*.xlsx)</translation>
    </message>
    <message>
        <source>Successfully exported the deal workbook</source>
        <translation>Deal-Arbeitsmappe erfolgreich exportiert</translation>
    </message>
    <message>
        <source>Preparing the deal workbook...</source>
        <translation>Deal-Arbeitsmappe wird vorbereitet...</translation>
    </message>
    <message>
        <source>Deal Workbook</source>
        <translation>Deal-Arbeitsmappe</translation>
    </message>
    <message>
        <source>Exported the deal report to %1</source>
        <translation>Deal-Bericht nach %1 exportiert</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>The report could not be opened: %1</source>
        <translation>Der Bericht konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Failed to print: </source>
        <translation>Drucken fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Print Deal Report</source>
        <translation>Deal-Bericht drucken</translation>
    </message>
    <message>
        <source>The deal&apos;s syndication has no investors to write statements for</source>
        <translation>Die Syndizierung des Deals hat keine Investoren, für die Abrechnungen geschrieben werden könnten</translation>
    </message>
    <message>
        <source>Investor Statements</source>
        <translation>Investorenabrechnungen</translation>
    </message>
    <message>
        <source>Writing the investor statements...</source>
        <translation>Investorenabrechnungen werden geschrieben...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Failed to write the investor statements: </source>
        <translation>Investorenabrechnungen konnten nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>Cancelled: wrote %1 of %2 investor statements to %3</source>
        <translation>Abgebrochen: %1 von %2 Investorenabrechnungen nach %3 geschrieben</translation>
    </message>
    <message>
        <source>Wrote %1 of %2 investor statements to %3</source>
        <translation>%1 von %2 Investorenabrechnungen nach %3 geschrieben</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>Nicht geschrieben: %1</translation>
    </message>
</context>
<context>
    <name>glimmox::RiskHistogramChart</name>
    <message>
        <source>%1 bins from %2 to %3</source>
        <translation>%1 Klassen von %2 bis %3</translation>
    </message>
    <message>
        <source>No figures</source>
        <translation>Keine Kennzahlen</translation>
    </message>
</context>
<context>
    <name>glimmox::RiskView</name>
    <message>
        <source>Run</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>IRR Histogram</source>
        <translation>IRR-Histogramm</translation>
    </message>
    <message>
        <source>LP IRR Histogram</source>
        <translation>LP-IRR-Histogramm</translation>
    </message>
    <message>
        <source>Risk</source>
        <translation>Risiko</translation>
    </message>
    <message>
        <source>Risk Run Progress</source>
        <translation>Fortschritt des Risikolaufs</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Pfade</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>Startwert</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>5.</translation>
    </message>
    <message>
        <source>25th</source>
        <translation>25.</translation>
    </message>
    <message>
        <source>50th</source>
        <translation>50.</translation>
    </message>
    <message>
        <source>75th</source>
        <translation>75.</translation>
    </message>
    <message>
        <source>95th</source>
        <translation>95.</translation>
    </message>
    <message>
        <source>Percentiles Table</source>
        <translation>Perzentiltabelle</translation>
    </message>
    <message>
        <source>Chance of a Loss</source>
        <translation>Verlustwahrscheinlichkeit</translation>
    </message>
    <message>
        <source>Chance of an IRR Below the Discount Rate</source>
        <translation>Wahrscheinlichkeit einer IRR unter dem Diskontsatz</translation>
    </message>
    <message>
        <source>Chance of an LP IRR Below the First Hurdle</source>
        <translation>Wahrscheinlichkeit einer LP-IRR unter der ersten Hürde</translation>
    </message>
    <message>
        <source>The deal changed, so the run under way was cancelled. Run again for the changed deal.</source>
        <translation>Der Deal hat sich geändert, daher wurde der laufende Lauf abgebrochen. Starten Sie ihn für den geänderten Deal erneut.</translation>
    </message>
    <message>
        <source>The run was cancelled.</source>
        <translation>Der Lauf wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The run ended without figures.</source>
        <translation>Der Lauf endete ohne Kennzahlen.</translation>
    </message>
    <message>
        <source>Running %1 paths...</source>
        <translation>%1 Pfade werden berechnet...</translation>
    </message>
    <message>
        <source>IRR</source>
        <translation>IRR</translation>
    </message>
    <message>
        <source>NPV</source>
        <translation>Kapitalwert</translation>
    </message>
    <message>
        <source>Equity Multiple</source>
        <translation>Eigenkapitalmultiplikator</translation>
    </message>
    <message>
        <source>LP IRR</source>
        <translation>LP-IRR</translation>
    </message>
    <message>
        <source>LP Multiple</source>
        <translation>LP-Multiplikator</translation>
    </message>
    <message>
        <source>The run failed: %1</source>
        <translation>Der Lauf ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>%1 paths run, %2 of them failed to calculate.</source>
        <translation>%1 Pfade berechnet, %2 davon fehlgeschlagen.</translation>
    </message>
    <message>
        <source>%1 (%2 paths)</source>
        <translation>%1 (%2 Pfade)</translation>
    </message>
    <message>
        <source>Run the paths to see how the deal&apos;s outcomes spread.</source>
        <translation>Berechnen Sie die Pfade, um die Streuung der Ergebnisse des Deals zu sehen.</translation>
    </message>
</context>
<context>
    <name>glimmox::SensitivityView</name>
    <message>
        <source>1 year</source>
        <translation>1 Jahr</translation>
    </message>
    <message>
        <source>%1 years</source>
        <translation>%1 Jahre</translation>
    </message>
    <message>
        <source> % of the value</source>
        <translation> % des Werts</translation>
    </message>
    <message>
        <source> years</source>
        <translation> Jahre</translation>
    </message>
    <message>
        <source> points</source>
        <translation> Punkte</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Kennzahl</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Row Input</source>
        <translation>Eingabe der Zeilen</translation>
    </message>
    <message>
        <source>Row Step</source>
        <translation>Schritt der Zeilen</translation>
    </message>
    <message>
        <source>Row Steps Each Way</source>
        <translation>Zeilenschritte je Richtung</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Column Input</source>
        <translation>Eingabe der Spalten</translation>
    </message>
    <message>
        <source>Column Step</source>
        <translation>Schritt der Spalten</translation>
    </message>
    <message>
        <source>Column Steps Each Way</source>
        <translation>Spaltenschritte je Richtung</translation>
    </message>
    <message>
        <source>Calculating</source>
        <translation>Wird berechnet</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Sensitivität</translation>
    </message>
    <message>
        <source>%1 by %2 (rows) and %3 (columns); today&apos;s deal is framed in the middle.</source>
        <translation>%1 nach %2 (Zeilen) und %3 (Spalten); der heutige Deal ist in der Mitte umrahmt.</translation>
    </message>
    <message>
        <source>Today&apos;s deal</source>
        <translation>Heutiger Deal</translation>
    </message>
    <message>
        <source>Copy as CSV</source>
        <translation>Als CSV kopieren</translation>
    </message>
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
        <source>Vacancy</source>
        <translation>Leerstand</translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <source>Appreciation</source>
        <translation>Wertsteigerung</translation>
    </message>
    <message>
        <source>Hold Period</source>
        <translation>Haltedauer</translation>
    </message>
    <message>
        <source>Down Payment Share</source>
        <translation>Anteil der Anzahlung</translation>
    </message>
    <message>
        <source>Rehab Cost</source>
        <translation>Sanierungskosten</translation>
    </message>
    <message>
        <source>Rent Growth</source>
        <translation>Mietsteigerung</translation>
    </message>
    <message>
        <source>Cash-on-Cash</source>
        <translation>Cash-on-Cash</translation>
    </message>
    <message>
        <source>IRR</source>
        <translation>IRR</translation>
    </message>
    <message>
        <source>NPV</source>
        <translation>Kapitalwert</translation>
    </message>
    <message>
        <source>Cap Rate</source>
        <translation>Kapitalisierungsrate</translation>
    </message>
    <message>
        <source>Debt Coverage</source>
        <translation>Schuldendienstdeckung</translation>
    </message>
    <message>
        <source>Glimmox Score</source>
        <translation>Glimmox-Score</translation>
    </message>
    <message>
        <source>Monthly Cash Flow</source>
        <translation>Monatlicher Cashflow</translation>
    </message>
    <message>
        <source>Exit Cap Rate</source>
        <translation>Exit-Kapitalisierungsrate</translation>
    </message>
    <message>
        <source>Interest-Only Years</source>
        <translation>Tilgungsfreie Jahre</translation>
    </message>
    <message>
        <source>LP IRR</source>
        <translation>LP-IRR</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Tornado</source>
        <translation>Tornado</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>%1 with each input moved down (orange) and up (blue); the dashed line is today&apos;s deal.</source>
        <translation>%1 mit jeder Eingabe nach unten (orange) und oben (blau) verschoben; die gestrichelte Linie ist der heutige Deal.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Today: %1</source>
        <translation>Heute: %1</translation>
    </message>
    <message>
        <source>Left out, as the moved deal fails: %1</source>
        <translation>Ausgelassen, da der verschobene Deal fehlschlägt: %1</translation>
    </message>
    <message>
        <source>LP Equity Multiple</source>
        <translation>LP-Eigenkapitalmultiplikator</translation>
    </message>
</context>
<context>
    <name>glimmox::SidebarView</name>
    <message>
        <source>Glimmox Starvel</source>
        <translation>Glimmox Starvel</translation>
    </message>
    <message>
        <source>New Deal</source>
        <translation>Neuer Deal</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>List Order</source>
        <translation>Reihenfolge</translation>
    </message>
    <message>
        <source>Deals</source>
        <translation>Deals</translation>
    </message>
    <message>
        <source>Delete Deal</source>
        <translation>Deal löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Name (A to Z)</source>
        <translation>Name (A bis Z)</translation>
    </message>
    <message>
        <source>Created Date (Newest First)</source>
        <translation>Erstellt (neueste zuerst)</translation>
    </message>
    <message>
        <source>Modified Date (Newest First)</source>
        <translation>Geändert (neueste zuerst)</translation>
    </message>
    <message>
        <source>Price (Highest First)</source>
        <translation>Preis (höchster zuerst)</translation>
    </message>
    <message>
        <source>Glimmox Score (Highest First)</source>
        <translation>Glimmox-Score (höchster zuerst)</translation>
    </message>
    <message>
        <source>No matching deals</source>
        <translation>Keine passenden Deals</translation>
    </message>
    <message>
        <source>Sort: %1</source>
        <translation>Sortierung: %1</translation>
    </message>
</context>
<context>
    <name>glimmox::SyndicationEditor</name>
    <message>
        <source>LP Equity Share</source>
        <translation>LP-Eigenkapitalanteil</translation>
    </message>
    <message>
        <source>Acquisition Fee</source>
        <translation>Ankaufsgebühr</translation>
    </message>
    <message>
        <source>Asset Management Fee</source>
        <translation>Asset-Management-Gebühr</translation>
    </message>
    <message>
        <source>Residual LP Share</source>
        <translation>LP-Anteil am Rest</translation>
    </message>
    <message>
        <source>Add Tier</source>
        <translation>Stufe hinzufügen</translation>
    </message>
    <message>
        <source>Remove Syndication Structure</source>
        <translation>Syndizierungsstruktur entfernen</translation>
    </message>
    <message>
        <source>Syndication Structure</source>
        <translation>Syndizierungsstruktur</translation>
    </message>
    <message>
        <source>Validation message</source>
        <translation>Prüfmeldung</translation>
    </message>
    <message>
        <source>Tier %1</source>
        <translation>Stufe %1</translation>
    </message>
    <message>
        <source>Hurdle</source>
        <translation>Hürde</translation>
    </message>
    <message>
        <source>LP Share</source>
        <translation>LP-Anteil</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>Preferred Return</source>
        <translation>Vorzugsrendite</translation>
    </message>
    <message>
        <source>Equity Multiple</source>
        <translation>Eigenkapitalmultiplikator</translation>
    </message>
    <message>
        <source>Catch-Up</source>
        <translation>Catch-up</translation>
    </message>
    <message>
        <source>IRR Hurdle</source>
        <translation>IRR-Hürde</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>Multiple</source>
        <translation>Multiplikator</translation>
    </message>
    <message>
        <source>GP Share</source>
        <translation>GP-Anteil</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Pari Passu</source>
        <translation>Pari passu</translation>
    </message>
    <message>
        <source>Carved Out</source>
        <translation>Vorab ausgezahlt</translation>
    </message>
    <message>
        <source>Carved out, the GP&apos;s share of each year&apos;s cash is paid to it first and only the LPs&apos; share runs the tiers</source>
        <translation>Vorab ausgezahlt: der GP-Anteil am Cash jedes Jahres wird zuerst an den GP gezahlt, und nur der LP-Anteil durchläuft die Stufen</translation>
    </message>
    <message>
        <source>GP Capital</source>
        <translation>GP-Kapital</translation>
    </message>
    <message>
        <source>Tiers (what ends each tier, and the shares inside it)</source>
        <translation>Stufen (was jede Stufe beendet, und die Anteile darin)</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 Kind</source>
        <translation>%1 Art</translation>
    </message>
</context>
<context>
    <name>glimmox::SyndicationView</name>
    <message>
        <source>LP IRR</source>
        <translation>LP-IRR</translation>
    </message>
    <message>
        <source>LP Equity Multiple</source>
        <translation>LP-Eigenkapitalmultiplikator</translation>
    </message>
    <message>
        <source>LP Total Profit</source>
        <translation>LP-Gesamtgewinn</translation>
    </message>
    <message>
        <source>GP IRR</source>
        <translation>GP-IRR</translation>
    </message>
    <message>
        <source>GP Total Profit</source>
        <translation>GP-Gesamtgewinn</translation>
    </message>
    <message>
        <source>Promote</source>
        <translation>Erfolgsbeteiligung</translation>
    </message>
    <message>
        <source>Add Syndication Structure</source>
        <translation>Syndizierungsstruktur hinzufügen</translation>
    </message>
    <message>
        <source>Calculating the syndication waterfall...</source>
        <translation>Ausschüttungswasserfall wird berechnet …</translation>
    </message>
    <message>
        <source>Splitting every year&apos;s cash between investors and sponsor</source>
        <translation>Die Zahlungen jedes Jahres werden zwischen Investoren und Sponsor aufgeteilt</translation>
    </message>
    <message>
        <source>Syndication Calculation Error</source>
        <translation>Fehler bei der Syndizierungsberechnung</translation>
    </message>
    <message>
        <source>No Syndication Structure</source>
        <translation>Keine Syndizierungsstruktur</translation>
    </message>
    <message>
        <source>Split this deal between the investors (LPs) and the sponsor (GP):
who brings the equity, the sponsor&apos;s fees, a preferred return
and the promote above it.</source>
        <translation>Teilen Sie diesen Deal zwischen den Investoren (LPs) und dem Sponsor (GP) auf:
wer das Eigenkapital einbringt, die Gebühren des Sponsors, eine Vorzugsrendite
und die Erfolgsbeteiligung darüber.</translation>
    </message>
    <message>
        <source>Distributions Chart</source>
        <translation>Ausschüttungsdiagramm</translation>
    </message>
    <message>
        <source>LP</source>
        <translation>LP</translation>
    </message>
    <message>
        <source>GP</source>
        <translation>GP</translation>
    </message>
    <message>
        <source>Yearly Waterfall</source>
        <translation>Jährlicher Wasserfall</translation>
    </message>
    <message>
        <source>Syndication</source>
        <translation>Syndizierung</translation>
    </message>
    <message>
        <source>Unexpected calculation error: </source>
        <translation>Unerwarteter Berechnungsfehler: </translation>
    </message>
    <message>
        <source>the calculation was cancelled</source>
        <translation>die Berechnung wurde abgebrochen</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Distributable</source>
        <translation>Ausschüttbar</translation>
    </message>
    <message>
        <source>Fees</source>
        <translation>Gebühren</translation>
    </message>
    <message>
        <source>LP Contribution</source>
        <translation>LP-Einlage</translation>
    </message>
    <message>
        <source>GP Contribution</source>
        <translation>GP-Einlage</translation>
    </message>
    <message>
        <source>Residual</source>
        <translation>Rest</translation>
    </message>
    <message>
        <source>%1 LP</source>
        <translation>%1 LP</translation>
    </message>
    <message>
        <source>%1 GP</source>
        <translation>%1 GP</translation>
    </message>
    <message>
        <source>LP Distribution</source>
        <translation>LP-Ausschüttung</translation>
    </message>
    <message>
        <source>GP Distribution</source>
        <translation>GP-Ausschüttung</translation>
    </message>
    <message>
        <source>LP Cash Flow</source>
        <translation>LP-Cashflow</translation>
    </message>
    <message>
        <source>GP Cash Flow</source>
        <translation>GP-Cashflow</translation>
    </message>
    <message>
        <source>Year %1</source>
        <translation>Jahr %1</translation>
    </message>
    <message>
        <source>GP IRR excl. Fees</source>
        <translation>GP-IRR ohne Gebühren</translation>
    </message>
    <message>
        <source>Tier %1 IRR</source>
        <translation>Stufe %1 IRR</translation>
    </message>
    <message>
        <source>Tier %1 Pref</source>
        <translation>Stufe %1 Vorzug</translation>
    </message>
    <message>
        <source>Tier %1 Multiple</source>
        <translation>Stufe %1 Multiplikator</translation>
    </message>
    <message>
        <source>Tier %1 Catch-Up</source>
        <translation>Stufe %1 Catch-up</translation>
    </message>
</context>
<context>
    <name>glimmox::TabErrorPage</name>
    <message>
        <source>Retry Calculation</source>
        <translation>Berechnung wiederholen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>glimmox::TornadoBars</name>
    <message>
        <source>Tornado Chart</source>
        <translation>Tornado-Diagramm</translation>
    </message>
    <message>
        <source>%1: %2 to %3</source>
        <translation>%1: %2 bis %3</translation>
    </message>
    <message>
        <source>No inputs to move</source>
        <translation>Keine Eingaben zum Verschieben</translation>
    </message>
</context>
</TS>
