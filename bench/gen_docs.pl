#!/usr/bin/perl
# Writes the benchmark documents into the folder given, deterministically:
#   html-ascii.html  HTML-like ASCII, CR LF
#   html-utf8.html   the same with Japanese text, UTF-8
#   html-cp932.html  the same text in CP932
#   lf-only.txt      ASCII lines ending in LF alone
#   oneline-2mb.html, oneline-10mb.html, oneline-50mb.html
#                    a minified page: the same HTML with Japanese text, UTF-8,
#                    all of it on one line with no line end, of 2, 10, 50 MB
# Each is about SIZE bytes (default 50 MB) and holds about a million
# occurrences of the search word "needle".
use utf8;
use strict;
use warnings;
use Encode qw(encode);

my ($dir, $size) = @ARGV;
die "usage: gen_docs.pl DIR [BYTES]\n" unless defined $dir;
$size //= 50 * 1024 * 1024;
srand(20261212);

my @words = qw(lorem ipsum dolor sit amet consectetur adipiscing elit sed do
  eiusmod tempor incididunt ut labore et dolore magna aliqua);
my @ja = ('日本語の文章', 'ホームページ', '検索と置換', '改行タグ', 'テキスト',
  '見出し', '段落', 'ｶﾀｶﾅ', '①②③', 'Ⅰ Ⅱ Ⅲ');
my @tags = ('p', 'li', 'td', 'h2', 'div');

# About one "needle" per 50 bytes gives a million in 50 MB.
sub line {
    my ($japanese) = @_;
    my $tag = $tags[int(rand(@tags))];
    my @parts;
    for (1 .. 3 + int(rand(4))) {
        push @parts, $japanese && rand() < 0.5 ? $ja[int(rand(@ja))] : $words[int(rand(@words))];
    }
    splice(@parts, int(rand(@parts + 1)), 0, 'needle');
    return "<$tag>" . join(' ', @parts) . "</$tag>";
}

sub write_doc {
    my ($name, $japanese, $eol, $encoding) = @_;
    open(my $fh, '>:raw', "$dir/$name") or die "$dir/$name: $!";
    my $written = 0;
    my $n = 0;
    while ($written < $size) {
        my $text = ++$n % 40 == 0 ? '' : line($japanese);
        my $bytes = encode($encoding, $text . $eol);
        print $fh $bytes;
        $written += length($bytes);
    }
    close($fh);
}

srand(1);
write_doc('html-ascii.html', 0, "\r\n", 'UTF-8');
srand(2);
write_doc('html-utf8.html', 1, "\r\n", 'UTF-8');
srand(2);
write_doc('html-cp932.html', 1, "\r\n", 'cp932');
srand(3);
write_doc('lf-only.txt', 0, "\n", 'UTF-8');

# One line of exactly BYTES bytes (padded with spaces), as minifiers write.
sub write_one_line {
    my ($name, $bytes) = @_;
    open(my $fh, '>:raw', "$dir/$name") or die "$dir/$name: $!";
    my $written = 0;
    while (1) {
        my $b = encode('UTF-8', line(1));
        last if $written + length($b) > $bytes;
        print $fh $b;
        $written += length($b);
    }
    print $fh ' ' x ($bytes - $written);
    close($fh);
}
for my $mb (2, 10, 50) {
    srand(4);
    write_one_line("oneline-${mb}mb.html", $mb * 1024 * 1024);
}
