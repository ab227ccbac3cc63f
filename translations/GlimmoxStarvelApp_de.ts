<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <source>Unsaved Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to discard the unsaved changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The deal list has changes that are not saved in a deal file. They are lost if you continue.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::AnalysisView</name>
    <message>
        <source>Cash-on-Cash Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IRR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NPV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cap Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debt Coverage Ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glimmox Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating financial metrics...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complex calculations are running on a background thread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculation Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected calculation error: the calculation was cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected calculation error: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::CashFlowBarColumn</name>
    <message>
        <source>Yr %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::CashFlowView</name>
    <message>
        <source>Year %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annual Cash Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cumulative Cash Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating cash flow projections...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing complex financial calculations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Flow Calculation Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Flow Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Flow Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected error: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::ContentView</name>
    <message>
        <source>New Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Deal (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open %1 Deals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to import: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 is larger than 256 MB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to import: nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to import: the file holds no deals.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import 1 Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import %1 Deals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully exported to CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully exported to PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alert</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::DealDetailView</name>
    <message>
        <source>Edit Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deal Views</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syndication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase Price: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::DealInputView</name>
    <message>
        <source>Edit Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deal Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Financing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interest Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loan Term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income &amp; Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly Rent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacancy Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annual Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Investment Assumptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appreciation Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> years</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::DealListModel</name>
    <message>
        <source>, Glimmox Score %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unnamed Deal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::DealStore</name>
    <message>
        <source>Unnamed Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The change could not be written to the deal library: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::DetailsView</name>
    <message>
        <source>Property Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loan Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Financing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interest Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loan Term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Income &amp; Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly Rent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacancy Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annual Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Investment Assumptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appreciation Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 years</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::DistributionChart</name>
    <message>
        <source>Yr %1: LP %2, GP %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yr %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::EmptyStateView</name>
    <message>
        <source>Welcome to Glimmox Starvel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyze real estate deals and find your glimmox starvel investment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Your First Deal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::GlimmoxStarvelApp</name>
    <message>
        <source>

The file is kept as it is. The deals of this session are not kept after it ends; save the ones you need to deal files.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::MainWindow</name>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glimmox Starvel Syndication Analyzer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real Estate Deal Analysis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::MenuCommands</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Deal...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Deals from CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Deal As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to PDF...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Deal Report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/Hide Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analysis Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Flow Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syndication Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glimmox Starvel Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Glimmox Starvel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unnamed Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user guide is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user guide could not be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Operations:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Deal As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Deal Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Deal Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Operations:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Operations:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h3&gt;Glimmox Starvel Syndication Analyzer&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Real Estate Deal Analysis: cash-on-cash return, cap rate, IRR, NPV, debt coverage and the Glimmox Score for every deal.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::ReportFlow</name>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Deal Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export was cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully exported the deal report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to print: the printer could not be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing the deal report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deal Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::SidebarView</name>
    <message>
        <source>Glimmox Starvel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glimmox Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::SyndicationEditor</name>
    <message>
        <source>LP Equity Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquisition Fee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asset Management Fee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Residual LP Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Tier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Syndication Structure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syndication Structure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiers (the LPs&apos; IRR that ends each tier, and their share inside it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validation message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tier %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Hurdle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hurdle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 LP Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LP Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::SyndicationView</name>
    <message>
        <source>LP IRR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LP Equity Multiple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LP Total Profit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GP IRR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GP Total Profit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promote</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Syndication Structure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating the syndication waterfall...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Splitting every year&apos;s cash between investors and sponsor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syndication Calculation Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Syndication Structure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split this deal between the investors (LPs) and the sponsor (GP):
who brings the equity, the sponsor&apos;s fees, a preferred return
and the promote above it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distributions Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yearly Waterfall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syndication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected calculation error: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the calculation was cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distributable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LP Contribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GP Contribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tier %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Residual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 LP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LP Distribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GP Distribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LP Cash Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GP Cash Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::TabErrorPage</name>
    <message>
        <source>Retry Calculation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
