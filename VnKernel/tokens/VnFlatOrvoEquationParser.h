#pragma once

#include <QList>
#include <QString>

#include <cstdint>

class QTextStream;

// Cuts flat equation text (each equation a name, "=" and an expression, over as many lines as
// it needs) into equations. A line begins a new equation when it starts with a name and "="
// outside any open bracket; any other line continues the current one. Brackets and quoted parts
// must balance. The equations are not tokenised: each is handed whole, with its line breaks, to
// Equation.
class VnFlatOrvoEquationParser
{
public:
    // The stream is borrowed and must outlive the parser.
    explicit VnFlatOrvoEquationParser(QTextStream& stream);
    VnFlatOrvoEquationParser(const VnFlatOrvoEquationParser&) = delete;
    VnFlatOrvoEquationParser& operator=(const VnFlatOrvoEquationParser&) = delete;
    virtual ~VnFlatOrvoEquationParser();

    // Reads the stream to its end and calls Equation for every equation, in order. Raises
    // VnUserException for unbalanced brackets or quotes, a ";" outside brackets and text
    // without "=".
    void Read();

protected:
    // One complete equation; equalsColumn is the index of its "=" in its first line.
    virtual void Equation(const QString& text, int32_t equalsColumn) = 0;
    // The number of lines read so far.
    int32_t LineNumber() const { return mLineNumber; }

private:
    struct Bracket {
        int32_t line;
        int32_t column;  // 1-based
        QChar character;
    };

    void ReadLine();
    bool IsEquationStart();
    void ScanContinuation();
    void SkipQuoted(QChar close);
    void Pop(QChar closing);
    [[noreturn]] void RaiseMissingEquals() const;

    QList<Bracket> mBrackets;  // the most recently opened first
    QTextStream* mStream;
    QString mLine;
    int32_t mColumn = 0;
    int32_t mLineNumber = 0;
    int32_t mEqualsColumn = 0;
    QString mEquation;
};
