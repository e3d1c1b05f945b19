/*
 * Maps RTF control words and font charsets to what the reader needs. LookupWord turns a control
 * word's letters into a WordInfo from one table built on first use. CodePageOfCharset turns an
 * \fcharset number into a code page, and CodecName turns a code page into a codec name. The last
 * two chain, with 0 and nullptr standing for no match at each step. The only shared state is that
 * read-only table, which nothing changes after it is built.
 */
#include "richtext/rtfwords.h"

#include "richtext/rtfformat.h"

#include <unordered_map>

namespace orv::rtf {

namespace {
// Built once, on the first call; C++ runs the initialisation of a function-local static only once,
// even when threads reach it together. The keys are views of string literals, which live for the
// whole program, so no key can dangle.
const std::unordered_map<std::string_view, WordInfo>& wordTable()
{
    // An immediately invoked lambda lets the table be filled in two steps, the list and then the
    // loop, and still end up const.
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        // Several words share one id: sect, page and row end a paragraph like par; cell and
        // nestcell act like tab; qd is read as qj; lin and rin as li and ri. Every ul variant
        // shares wUl and carries its underline style as the second value, so ulthdashd, ulthdashdd
        // and ulthldash all come out as ThickDash.
        std::unordered_map<std::string_view, WordInfo> t = {
            {"fonttbl", {wFonttbl}},
            {"colortbl", {wColortbl}},
            {"pict", {wPict}},
            {"shppict", {wShppict}},
            {"nonshppict", {wNonshppict}},
            {"upr", {wUpr}},
            {"ud", {wUd}},
            {"ansi", {wAnsi}},
            {"mac", {wMac}},
            {"pc", {wPc}},
            {"pca", {wPca}},
            {"ansicpg", {wAnsicpg}},
            {"deff", {wDeff}},
            {"f", {wF}},
            {"fcharset", {wFcharset}},
            {"cpg", {wCpg}},
            {"red", {wRed}},
            {"green", {wGreen}},
            {"blue", {wBlue}},
            {"plain", {wPlain}},
            {"fs", {wFs}},
            {"b", {wB}},
            {"i", {wI}},
            {"strike", {wStrike}},
            {"striked", {wStriked}},
            {"v", {wV}},
            {"ulnone", {wUlnone}},
            {"ul", {wUl, int(RtfUnderline::Single)}},
            {"uldb", {wUl, int(RtfUnderline::Double)}},
            {"ulth", {wUl, int(RtfUnderline::Thick)}},
            {"ulw", {wUl, int(RtfUnderline::Words)}},
            {"uld", {wUl, int(RtfUnderline::Dotted)}},
            {"uldash", {wUl, int(RtfUnderline::Dash)}},
            {"uldashd", {wUl, int(RtfUnderline::DashDot)}},
            {"uldashdd", {wUl, int(RtfUnderline::DashDotDot)}},
            {"ulwave", {wUl, int(RtfUnderline::Wave)}},
            {"ulldash", {wUl, int(RtfUnderline::LongDash)}},
            {"ulthd", {wUl, int(RtfUnderline::ThickDotted)}},
            {"ulthdash", {wUl, int(RtfUnderline::ThickDash)}},
            {"ulthdashd", {wUl, int(RtfUnderline::ThickDash)}},
            {"ulthdashdd", {wUl, int(RtfUnderline::ThickDash)}},
            {"ulthldash", {wUl, int(RtfUnderline::ThickDash)}},
            {"ulhwave", {wUl, int(RtfUnderline::HeavyWave)}},
            {"ululdbwave", {wUl, int(RtfUnderline::DoubleWave)}},
            {"cf", {wCf}},
            {"cb", {wCb}},
            {"highlight", {wHighlight}},
            {"chcbpat", {wChcbpat}},
            {"super", {wSuper}},
            {"sub", {wSub}},
            {"nosupersub", {wNosupersub}},
            {"up", {wUp}},
            {"dn", {wDn}},
            {"pard", {wPard}},
            {"ql", {wQl}},
            {"qr", {wQr}},
            {"qc", {wQc}},
            {"qj", {wQj}},
            {"qd", {wQj}},
            {"li", {wLi}},
            {"lin", {wLi}},
            {"ri", {wRi}},
            {"rin", {wRi}},
            {"fi", {wFi}},
            {"sb", {wSb}},
            {"sa", {wSa}},
            {"sl", {wSl}},
            {"slmult", {wSlmult}},
            {"tx", {wTx}},
            {"tb", {wTb}},
            {"tqr", {wTqr}},
            {"tqc", {wTqc}},
            {"tqdec", {wTqdec}},
            {"par", {wPar}},
            {"sect", {wPar}},
            {"page", {wPar}},
            {"row", {wPar}},
            {"line", {wLine}},
            {"tab", {wTab}},
            {"cell", {wTab}},
            {"nestcell", {wTab}},
            {"emdash", {wEmdash}},
            {"endash", {wEndash}},
            {"bullet", {wBullet}},
            {"lquote", {wLquote}},
            {"rquote", {wRquote}},
            {"ldblquote", {wLdblquote}},
            {"rdblquote", {wRdblquote}},
            {"emspace", {wEmspace}},
            {"enspace", {wEnspace}},
            {"qmspace", {wQmspace}},
            {"uc", {wUc}},
            {"u", {wU}},
            {"bin", {wBin}},
            {"pngblip", {wPngblip}},
            {"jpegblip", {wJpegblip}},
            {"dibitmap", {wDibitmap}},
            {"wbitmap", {wWbitmap}},
            {"wmetafile", {wWmetafile}},
            {"emfblip", {wEmfblip}},
            {"macpict", {wOtherPict}},
            {"pmmetafile", {wOtherPict}},
            {"picw", {wPicw}},
            {"pich", {wPich}},
            {"picwgoal", {wPicwgoal}},
            {"pichgoal", {wPichgoal}},
            {"picscalex", {wPicscalex}},
            {"picscaley", {wPicscaley}},
            {"wbmbitspixel", {wWbmbitspixel}},
            {"wbmplanes", {wWbmplanes}},
            {"wbmwidthbytes", {wWbmwidthbytes}},
        };
        // Destinations whose text is not part of the document, with or without \*.
        for (const char* d : {"info",
                              "stylesheet",
                              "header",
                              "headerl",
                              "headerr",
                              "headerf",
                              "footer",
                              "footerl",
                              "footerr",
                              "footerf",
                              "footnote",
                              "annotation",
                              "atnid",
                              "atnauthor",
                              "xe",
                              "tc",
                              "txe",
                              "rxe",
                              "fldinst",
                              "template",
                              "listtable",
                              "listoverridetable",
                              "revtbl",
                              "filetbl",
                              "colorschememapping",
                              "themedata",
                              "datastore",
                              "latentstyles",
                              "pgdsctbl",
                              "rsidtbl",
                              "generator",
                              "objdata",
                              "objclass",
                              "bkmkstart",
                              "bkmkend",
                              "comment",
                              "author",
                              "title",
                              "subject",
                              "keywords",
                              "operator",
                              "company",
                              "doccomm",
                              "private",
                              "pntxta",
                              "pntxtb",
                              "mmathPr",
                              "xmlnstbl",
                              "fchars",
                              "lchars",
                              "defchp",
                              "defpap",
                              "panose",
                              "falt",
                              "fname",
                              "userprops",
                              "blipuid"})
            t.emplace(d, WordInfo{wSkipDest});
        // Each name added by the loop maps to wSkipDest; emplace does not replace a key already
        // present, so a name that was also in the list above would keep its entry from there.
        return t;
    }();
    return table;
}
} // namespace

// Exact, case-sensitive match on the letters alone: the keys hold no backslash and no numeric
// parameter, so "\fs24" must be looked up as "fs". Any word not in the table, such as "fs24" or
// "FS", gives WordInfo{wNone}.
WordInfo LookupWord(std::string_view word)
{
    const auto& table = wordTable();
    // find takes the string_view directly because the key type is string_view, so no std::string
    // is built for a lookup.
    const auto it = table.find(word);
    return it == table.end() ? WordInfo{wNone} : it->second;
}

// A result of 0 means the charset gives no code page of its own: charsets 0, 1 and 2 and every
// value not listed return it, so a caller must treat 0 as no answer rather than pass it on as a
// codec. For example, \fcharset204 gives 1251, which CodecName turns into "windows-1251".
int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
    case 1:
        return 0;
    case 2:
        return 0; // symbol fonts: the bytes are the glyph codes; kept as Windows-1252
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

// Returns a string literal or nullptr, so the pointer needs no freeing. Any code page not listed,
// 0 among them, gives nullptr, and the result must be checked before use. It also knows 852, 866
// and 65001, which CodePageOfCharset never returns.
const char* CodecName(int codePage)
{
    switch (codePage) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 852:
        return "IBM852";
    case 866:
        return "IBM866";
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    case 1361:
        return "johab";
    case 10000:
        return "macintosh";
    case 65001:
        return "UTF-8";
    default:
        return nullptr;
    }
}

} // namespace orv::rtf
