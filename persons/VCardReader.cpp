#include "persons/VCardReader.h"

#include "persons/TextDecoding.h"
#include "system/CodePage1251.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace numiva {

struct VCardReader::Line {
    int number = 0;             // the physical line the property begins on
    QByteArray name;            // upper case, without a group prefix
    QList<QByteArray> params;   // "KEY=value" or a bare value, as written
    QByteArray value;           // unfolded; only for the properties read
    QString overLimit;          // why the property is beyond the limits (Russian), empty when it is not
};

namespace {

bool isKept(const QByteArray& name)
{
    return name == "BEGIN" || name == "END" || name == "VERSION" || name == "FN" || name == "N" || name == "BDAY";
}

// The parameter's key in upper case ("" for a bare 2.1 value) and its value without quotes.
std::pair<QByteArray, QByteArray> splitParam(const QByteArray& param)
{
    const qsizetype eq = param.indexOf('=');
    if (eq < 0)
        return {QByteArray(), param.trimmed()};
    QByteArray value = param.mid(eq + 1).trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return {param.left(eq).trimmed().toUpper(), value};
}

bool isQuotedPrintable(const QList<QByteArray>& params)
{
    for (const QByteArray& param : params) {
        const auto [key, value] = splitParam(param);
        if ((key == "ENCODING" || key.isEmpty()) && value.toUpper() == "QUOTED-PRINTABLE")
            return true;
    }
    return false;
}

QByteArray paramValue(const QList<QByteArray>& params, QByteArrayView wanted, bool* present = nullptr)
{
    for (const QByteArray& param : params) {
        const auto [key, value] = splitParam(param);
        if (key == wanted) {
            if (present)
                *present = true;
            return value;
        }
    }
    if (present)
        *present = false;
    return QByteArray();
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray decodeQuotedPrintable(QByteArrayView in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '=' && i + 2 < in.size() && hexDigit(in[i + 1]) >= 0 && hexDigit(in[i + 2]) >= 0) {
            out += char(hexDigit(in[i + 1]) * 16 + hexDigit(in[i + 2]));
            i += 2;
        } else {
            out += in[i];
        }
    }
    return out;
}

// Splits a text value at separators that no backslash escapes.
QStringList splitUnescaped(const QString& text, QChar separator)
{
    QStringList parts;
    QString part;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            part += c;
            part += text.at(++i);
        } else if (c == separator) {
            parts.append(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.append(part);
    return parts;
}

QString unescaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar e = text.at(++i);
        if (e == u'n' || e == u'N') {
            out += u'\n';
        } else if (e == u',' || e == u';' || e == u'\\') {
            out += e;
        } else {
            out += c;  // not an escape: kept as written
            out += e;
        }
    }
    return out;
}

// The name from N: family;given;additional;prefix;suffix, each possibly a list.
QString nameFromN(const QString& value)
{
    QStringList components = splitUnescaped(value, u';');
    while (components.size() < 5)
        components.append(QString());
    auto component = [&](int index) {
        QStringList words;
        for (const QString& part : splitUnescaped(components.at(index), u',')) {
            const QString word = unescaped(part).trimmed();
            if (!word.isEmpty())
                words.append(word);
        }
        return words.join(u' ');
    };
    QStringList parts;
    for (int index : {3, 1, 2, 0, 4}) {
        const QString part = component(index);
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u' ');
}

bool isVCardValue(const QByteArray& value)
{
    return value.trimmed().toUpper() == "VCARD";
}

}  // namespace

VCardReader::VCardReader(QByteArrayView data) : data_(data)
{
}

void VCardReader::skipPhysicalLine(qsizetype& begin, qsizetype& end)
{
    const qsizetype n = data_.size();
    begin = pos_;
    end = begin;
    const char* p = data_.data();
    while (end < n && p[end] != '\n' && p[end] != '\r')
        ++end;
    pos_ = end;
    if (pos_ < n && p[pos_] == '\r')
        ++pos_;
    if (pos_ < n && p[pos_] == '\n' && (pos_ == end || p[pos_ - 1] == '\r'))
        ++pos_;
    ++lineNumber_;
}

bool VCardReader::continues() const
{
    return pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t');
}

bool VCardReader::nextLine(Line& line)
{
    if (pos_ >= data_.size())
        return false;
    qsizetype begin = 0, end = 0;
    skipPhysicalLine(begin, end);
    line = Line{};
    line.number = lineNumber_;
    const QByteArrayView first = data_.sliced(begin, end - begin);

    // The head (name and parameters) ends at the first colon outside quotes.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < first.size(); ++i) {
        if (first[i] == '"')
            quoted = !quoted;
        else if (first[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    bool kept = false;
    bool qp = false;
    if (colon > kMaxHeadLength) {
        line.overLimit = QStringLiteral("имя свойства с параметрами длиннее %1 КБ").arg(kMaxHeadLength / 1024);
        colon = -1;  // nothing of it is kept
    }
    if (colon >= 0) {
        QList<QByteArray> head;
        QByteArray piece;
        quoted = false;
        for (const char c : first.first(colon)) {
            if (c == '"')
                quoted = !quoted;
            if (c == ';' && !quoted) {
                if (head.size() > kMaxParameters) {
                    line.overLimit = QStringLiteral("у свойства больше %1 параметров").arg(kMaxParameters);
                    break;
                }
                head.append(piece);
                piece.clear();
            } else {
                piece += c;
            }
        }
        head.append(piece);
        QByteArray name = head.takeFirst().trimmed().toUpper();
        const qsizetype dot = name.lastIndexOf('.');
        if (dot >= 0)
            name = name.mid(dot + 1);
        line.name = name;
        line.params = head;
        kept = isKept(name);
        qp = isQuotedPrintable(head);
        if (kept) {
            const QByteArrayView value = first.sliced(colon + 1);
            line.value = value.first(std::min(value.size(), kMaxValueLength)).toByteArray();
            if (value.size() > kMaxValueLength)
                line.overLimit = QStringLiteral("значение %1 длиннее %2 КБ").arg(QString::fromLatin1(name)).arg(kMaxValueLength / 1024);
        }
    }

    auto append = [&](QByteArrayView piece) {
        if (!kept)
            return;
        const qsizetype room = kMaxValueLength - line.value.size();
        if (room > 0)
            line.value.append(piece.first(std::min(room, piece.size())));
        if (piece.size() > room && line.overLimit.isEmpty())
            line.overLimit = QStringLiteral("значение %1 длиннее %2 КБ").arg(QString::fromLatin1(line.name)).arg(kMaxValueLength / 1024);
    };
    bool softBreak = qp && first.endsWith('=');
    for (;;) {
        if (continues()) {
            skipPhysicalLine(begin, end);
            QByteArrayView piece = data_.sliced(begin, end - begin);
            if (!keepFoldBlank_)
                piece = piece.sliced(1);
            if (softBreak && kept && line.value.endsWith('='))
                line.value.chop(1);
            append(piece);
            softBreak = qp && piece.endsWith('=');
        } else if (softBreak && pos_ < data_.size()) {
            skipPhysicalLine(begin, end);
            const QByteArrayView piece = data_.sliced(begin, end - begin);
            if (kept && line.value.endsWith('='))
                line.value.chop(1);
            append(piece);
            softBreak = qp && piece.endsWith('=');
        } else {
            break;
        }
    }
    return true;
}

bool VCardReader::next(VCard& card)
{
    card = VCard{};
    bool inCard = false;
    int depth = 0;
    QString fn;
    QString n;
    bool haveN = false;

    auto decode = [&](const Line& line) {
        QByteArray bytes = line.value;
        if (isQuotedPrintable(line.params))
            bytes = decodeQuotedPrintable(bytes);
        bool hasCharset = false;
        const QByteArray charset = paramValue(line.params, "CHARSET", &hasCharset);
        if (hasCharset) {
            if (std::optional<QString> text = decodeCharset(bytes, charset))
                return *text;
            if (card.unknownCharset.isEmpty())
                card.unknownCharset = QString::fromLatin1(charset);
        }
        return isValidUtf8(bytes) ? QString::fromUtf8(bytes) : decodeWindows1251(bytes);
    };

    Line line;
    while (nextLine(line)) {
        if (inCard && depth == 0 && !line.overLimit.isEmpty() && card.overLimit.isEmpty())
            card.overLimit = line.overLimit;
        const bool vcardValue = (line.name == "BEGIN" || line.name == "END") && isVCardValue(line.value);
        if (!inCard) {
            if (line.name == "BEGIN" && vcardValue) {
                inCard = true;
                card.line = line.number;
                keepFoldBlank_ = false;
            }
            continue;
        }
        if (line.name == "BEGIN" && vcardValue) {
            ++depth;
            continue;
        }
        if (line.name == "END" && vcardValue) {
            if (depth > 0) {
                --depth;
                continue;
            }
            card.complete = true;
            break;
        }
        if (depth > 0)
            continue;
        if (line.name == "VERSION") {
            keepFoldBlank_ = line.value.trimmed() == "2.1";
        } else if (line.name == "FN" && fn.isEmpty()) {
            fn = unescaped(decode(line)).trimmed();
        } else if (line.name == "N" && !haveN) {
            n = nameFromN(decode(line));
            haveN = true;
        } else if (line.name == "BDAY" && !card.hasBirthday) {
            card.hasBirthday = true;
            card.birthday = decode(line).trimmed();
            card.birthdayIsText = paramValue(line.params, "VALUE").toLower() == "text";
            // Apple's parameter (also written by DAVx5 and ez-vcard) names the stand-in year the
            // BDAY carries for a birthday without one (Apple writes 1604); a year other than the
            // one it names is a real year.
            bool omit = false;
            const QByteArray omitted = paramValue(line.params, "X-APPLE-OMIT-YEAR", &omit).trimmed();
            card.birthdayOmitsYear = omit && (omitted.isEmpty() || card.birthday.startsWith(QString::fromLatin1(omitted)));
        }
    }
    if (!inCard)
        return false;
    card.name = fn.isEmpty() ? n : fn;
    return true;
}

}  // namespace numiva
