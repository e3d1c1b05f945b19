#pragma once
// The vocabulary of RTF as the reader knows it: its control words, and the code pages of
// font charsets.
#include <string_view>

namespace orv::rtf {

enum Word {
    wNone,
    // destinations
    wFonttbl,
    wColortbl,
    wPict,
    wShppict,
    wNonshppict,
    wUpr,
    wUd,
    wSkipDest,
    // document
    wAnsi,
    wMac,
    wPc,
    wPca,
    wAnsicpg,
    wDeff,
    // font table
    wF,
    wFcharset,
    wCpg,
    // colour table
    wRed,
    wGreen,
    wBlue,
    // character
    wPlain,
    wFs,
    wB,
    wI,
    wStrike,
    wStriked,
    wV,
    wUlnone,
    wUl,
    wCf,
    wCb,
    wHighlight,
    wChcbpat,
    wSuper,
    wSub,
    wNosupersub,
    wUp,
    wDn,
    // paragraph
    wPard,
    wQl,
    wQr,
    wQc,
    wQj,
    wLi,
    wRi,
    wFi,
    wSb,
    wSa,
    wSl,
    wSlmult,
    wTx,
    wTb,
    wTqr,
    wTqc,
    wTqdec,
    // special characters
    wPar,
    wLine,
    wTab,
    wEmdash,
    wEndash,
    wBullet,
    wLquote,
    wRquote,
    wLdblquote,
    wRdblquote,
    wEmspace,
    wEnspace,
    wQmspace,
    wUc,
    wU,
    wBin,
    // pictures
    wPngblip,
    wJpegblip,
    wDibitmap,
    wWbitmap,
    wWmetafile,
    wEmfblip,
    wOtherPict,
    wPicw,
    wPich,
    wPicwgoal,
    wPichgoal,
    wPicscalex,
    wPicscaley,
    wWbmbitspixel,
    wWbmplanes,
    wWbmwidthbytes,
};

struct WordInfo
{
    Word word;
    int value = 0; // underline kind, or the code page of \mac \pc \pca
};

// What a control word is; wNone for words the reader ignores.
WordInfo LookupWord(std::string_view word);

// The Windows code page of an RTF font charset; 0 when the document's code page applies.
int CodePageOfCharset(int charset);
// The converter name of a Windows code page, or nullptr when none is known.
const char* CodecName(int codePage);

} // namespace orv::rtf
