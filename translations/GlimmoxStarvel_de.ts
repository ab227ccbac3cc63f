<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>glimmox::compact::AnalysisView</name>
    <message>
        <source>Analysis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::compact::CashFlowView</name>
    <message>
        <source>Year %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Flow ($)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Flow chart</source>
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
        <source>Cash Flow table</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::compact::DealDetailView</name>
    <message>
        <source>Deal Views</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Deal</source>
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
        <source>Purchase Price: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::compact::DealInputView</name>
    <message>
        <source>Edit Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total acquisition cost of the property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initial cash investment required</source>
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
        <source>Annual interest rate for the mortgage loan (typically 3-8%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loan Term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length of the mortgage loan in years (typically 15-30 years)</source>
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
        <source>Expected monthly rental income</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacancy Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected percentage of time property will be vacant (typically 5-10%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annual Expenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total yearly operating expenses (taxes, insurance, maintenance, etc.)</source>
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
        <source>Expected annual property value growth (historically 2-4%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How long you plan to own the property before selling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deal Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a descriptive name for this deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> years</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deal name is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deal name must be at least 3 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase price must be greater than $0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase price seems unrealistically high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down payment must be greater than $0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down payment cannot exceed purchase price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down payment should be at least 3% of purchase price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly rent must be greater than $0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annual expenses cannot be negative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be between %2% and %3%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validation Errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please correct the highlighted errors before saving.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::compact::DealListModel</name>
    <message>
        <source>Unnamed Deal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::compact::DetailsView</name>
    <message>
        <source>%1 years</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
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
</context>
<context>
    <name>glimmox::compact::EmptyStateView</name>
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
    <message>
        <source>Create Your First Deal (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::compact::MainWindow</name>
    <message>
        <source>Glimmox Starvel Syndication Analyzer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::compact::MetricCardView</name>
    <message>
        <source>Help: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash-on-Cash Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash-on-Cash Return measures the annual pre-tax cash flow earned on the cash invested in a property.

Formula: Annual Cash Flow ÷ Total Cash Invested × 100

Good: &gt;10% | Great: &gt;15% | Excellent: &gt;20%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IRR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal Rate of Return (IRR) is the annual rate of growth an investment is expected to generate.

It considers the time value of money and all cash flows throughout the investment period.

Good: &gt;12% | Great: &gt;18% | Excellent: &gt;25%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NPV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Net Present Value (NPV) shows the difference between the present value of cash inflows and outflows.

Positive NPV = Profitable investment
Negative NPV = Loss-making investment

Higher NPV = Better investment opportunity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cap Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capitalization Rate measures a property&apos;s natural rate of return based on its Net Operating Income.

Formula: Net Operating Income ÷ Purchase Price × 100

Good: &gt;6% | Great: &gt;8% | Excellent: &gt;10%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debt Coverage Ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debt Service Coverage Ratio measures the property&apos;s ability to pay its debt obligations.

Formula: Net Operating Income ÷ Annual Debt Service

Minimum: 1.25 | Good: 1.5+ | Excellent: 2.0+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glimmox Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glimmox Score is a proprietary metric combining all key investment indicators.

Scoring: Cash-on-Cash (30%), IRR (25%), Cap Rate (20%), NPV (15%), DCR (10%)

Good: 60+ | Great: 80+ | Glimmox Starvel: 90+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Financial metric for investment analysis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>glimmox::compact::SidebarView</name>
    <message>
        <source>New Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glimmox Starvel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
