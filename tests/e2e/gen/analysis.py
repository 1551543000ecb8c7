#!/usr/bin/env python3
"""Builds the end-to-end fixtures of the two passes over the temporary log.

Folders written (all deleted and rebuilt on every run):
  fixtures/players-*   player discovery (first pass)
  fixtures/obit-*      obituary classification and recording (second pass)
  fixtures/timing-*    join and leave lines, timing readings
  fixtures/debug-*     the complete -debug trace of a small run

Every expected byte below is written from the documented behaviour of
gibtal; this script never runs the program.  The per-player counters are
worked out by hand and written as literals; the helpers (most of them shared,
in common.py) only lay them out (right-aligned fields, CR LF line ends) and
check the hand figures against the documented formulas.

Usage: python3 tests/e2e/gen/analysis.py [root]   (root: the folder the
fixture folders go to, by default tests/e2e/fixtures)
"""

import sys

from common import (BANNER, CFG_EMPTY, CRLF, NO_TIMING, RULE, SUMMARY_HEAD, TABLE_FULL, TIMING,
                    Figures, as_bytes, clear_fixtures, copy_end, copy_start, crlf, crlf_lines,
                    dat_report, duration, efficiency, first_pass_trace, good_line, key_trace,
                    one_decimal, players_found, text_report, use_root, write_fixture,
                    zero_matrix)

PREFIXES = ('players-', 'obit-', 'timing-', 'debug-')


# ---------------------------------------------------------------- helpers

def head(input_name, fix_trace=(), fix_count=0, clean_trace=b''):
    """Everything up to and including "Reading Quake-Log File:- tmp.out"."""
    return (crlf(BANNER) + crlf(fix_trace) + copy_start(input_name, fix_count)
            + clean_trace + copy_end(0))


def good_lines(lines):
    """-debug trace of the copy step for lines that all pass the filter."""
    return b''.join(good_line(x) for x in lines)


def P(name, frags, deaths, suicides, rank, eff, kills=(0,) * 7, dths=(0,) * 7,
      gametime=None, gt='0s', fpm='0.0'):
    """One player's final figures, worked out by hand, which must agree with
    the documented formulas.
    kills / dths: axe, shotgun, nailgun, rocket, lightning, tele, pipe."""
    assert rank == frags - deaths, name
    assert eff == efficiency(frags, deaths), (name, eff)
    assert frags == sum(kills) - suicides, name
    assert deaths == sum(dths), name
    if gametime is not None:
        assert gt == duration(gametime), (name, gt)
        x = 0.0 if gametime == 0 else float(frags) / float(gametime) * 60.0
        assert fpm == one_decimal(x), (name, fpm, x)
    return Figures(name, frags, deaths, suicides, rank, eff, tuple(kills), tuple(dths),
                   gametime, gt, fpm)


# ---------------------------------------------------------------- fixtures

def debug_two_lines():
    # The whole -debug console of a two-line log, written out line by line.
    cfg = b'GIBTAL_CONFIG_FILE\r\n;players to fix\r\nZed\xacZack\r\n'
    lines = ['Bob was  nailed by Al', 'Al fell to his death']
    stdout = (crlf(BANNER) + crlf_lines(
        b'3 : 8 4 Zed\xacZack ->Zed<- ->Zack<-',
        'Looking for 1 dodgy Player-names...',
        RULE,
        'Reading input File:- game.log',
        'Writing Temp File:- tmp.out',
        'Good line =>Bob was  nailed by Al<=',
        'Good line =>Al fell to his death<=',
        '0 changes made',
        RULE,
        'Reading Quake-Log File:- tmp.out',
        # first pass, line 1: Bob becomes player 1 inside the lookup
        'Player: Bob added! -> 0',
        'For player: Bob',
        '1 Comparing:Bob: with :Bob: <- MATCH',
        '1',
        # the slot listing has no line end; the next lookup goes on there
        'Bob XXX XXX XXX XXX XXX XXX XXX Searching range 1 to 2',
        'For player: Al',
        '1 Comparing:Al: with :Bob: <- NO',
        '2 Comparing:Al: with :XXX: <- NO',
        '',
        '2',
        'New Player: Al',
        # last slot listing, ended by the line end after the pass
        'Bob Al XXX XXX XXX XXX XXX XXX ',
        'Players found:',
        '              1. Bob',
        '              2. Al',
        # second pass: lines 3 and 4 of the temporary-log count
        'Before->was nailed by <-',
        'After->was nailed by<-',
        'Before->fell to his <-',
        'After->fell to his<-',
        '4: Suicide: Al ->fell to his death<-',
        '',
        'No extended timing info found...',
        '',
        SUMMARY_HEAD,
        '            Bob       0       1       0      -1       0',
        '             Al       0       0       1       0       0',
        '',
        '        Victim',
        'Killer',
        '                 Bob      Al',
        '            Bob   0    0 ',
        '             Al   1    1 ',
    ))
    # the helpers give the same bytes as the hand-written lines
    ps = [P('Bob', 0, 1, 0, -1, 0, dths=(0, 0, 1, 0, 0, 0, 0)),
          P('Al', 0, 0, 1, 0, 0, kills=(0, 0, 1, 0, 0, 0, 0))]
    assert stdout == (head('game.log', [b'3 : 8 4 Zed\xacZack ->Zed<- ->Zack<-'],
                           1, good_lines(lines))
                      + first_pass_trace(lines) + players_found(['Bob', 'Al'])
                      + key_trace(lines[0]) + key_trace(lines[1])
                      + crlf_lines('4: Suicide: Al ->fell to his death<-')
                      + NO_TIMING + text_report(ps, [[0, 0], [1, 1]], False, False))
    write_fixture('debug-two-lines', ['game.log', '-debug'],
                  {'gibtal.cfg': cfg, 'game.log': crlf(lines)}, stdout,
                  files={'tmp.out': crlf(lines)})


def players_order_case():
    # Players in order of first appearance; bob, Bob and Bob: are three
    # players, a one-word line is a player, a chat name can be a killer.
    lines = ['bob was nailed by Bob',
             'Bob: hello all',
             'Bob fell to his death',
             'Bob: bob was nailed by Bob',
             'Zed',
             'bob died',
             'Ann was nailed by Bob:',
             'Bob   was nailed by bob']
    names = ['bob', 'Bob:', 'Bob', 'Zed', 'Ann']
    ps = [P('bob', 0, 1, 1, -1, 0, kills=(0, 0, 1, 0, 0, 0, 0), dths=(0, 0, 1, 0, 0, 0, 0)),
          P('Bob:', 1, 0, 0, 1, 100, kills=(0, 0, 1, 0, 0, 0, 0)),
          P('Bob', 0, 1, 1, -1, 0, kills=(0, 0, 1, 0, 0, 0, 0), dths=(0, 0, 1, 0, 0, 0, 0)),
          P('Zed', 0, 0, 0, 0, 0),
          P('Ann', 0, 1, 0, -1, 0, dths=(0, 0, 1, 0, 0, 0, 0))]
    m = [[1, 0, 1, 0, 0],
         [0, 0, 0, 0, 1],
         [1, 0, 1, 0, 0],
         [0, 0, 0, 0, 0],
         [0, 0, 0, 0, 0]]
    stdout = (head('game.log') + players_found(names) + NO_TIMING
              + text_report(ps, m, False, False))
    write_fixture('players-order-case', ['game.log'],
                  {'gibtal.cfg': CFG_EMPTY, 'game.log': crlf(lines)}, stdout,
                  files={'tmp.out': crlf(lines)})


def players_xxx_booked():
    # A player named XXX after player 1: the free slot (also XXX) never
    # matches, so XXX is added, found later at its slot and booked.
    lines = ["Bob was gibbed by XXX's rocket",
             'XXX was nailed by Bob',
             'XXX died',
             'Cy was nailed by XXX']
    trace = crlf_lines(
        'Player: Bob added! -> 0',
        'For player: Bob',
        '1 Comparing:Bob: with :Bob: <- MATCH',
        '1',
        'Bob XXX XXX XXX XXX XXX XXX XXX Searching range 1 to 2',
        'For player: XXX',
        '1 Comparing:XXX: with :Bob: <- NO',
        '2 Comparing:XXX: with :XXX: <- NO',
        '',
        '2',
        'New Player: XXX',
        'Bob XXX XXX XXX XXX XXX XXX XXX Searching range 1 to 3',
        'For player: XXX',
        '1 Comparing:XXX: with :Bob: <- NO',
        '2 Comparing:XXX: with :XXX: <- MATCH',
        '3',
        'Bob XXX XXX XXX XXX XXX XXX XXX Searching range 1 to 3',
        'For player: Cy',
        '1 Comparing:Cy: with :Bob: <- NO',
        '2 Comparing:Cy: with :XXX: <- NO',
        '3 Comparing:Cy: with :XXX: <- NO',
        '',
        '4',
        'New Player: Cy',
        'Bob XXX Cy XXX XXX XXX XXX XXX ')
    assert trace == first_pass_trace(lines)
    pass2 = crlf_lines('Before->was gibbed by <-', 'After->was gibbed by<-',
                       'Before->was nailed by <-', 'After->was nailed by<-',
                       'Before->died<-', 'After->died<-',
                       'Before->was nailed by <-', 'After->was nailed by<-')
    ps = [P('Bob', 1, 1, 0, 0, 50, kills=(0, 0, 1, 0, 0, 0, 0), dths=(0, 0, 0, 1, 0, 0, 0)),
          P('XXX', 1, 1, 1, 0, 50, kills=(0, 0, 1, 1, 0, 0, 0), dths=(0, 0, 1, 0, 0, 0, 0)),
          P('Cy', 0, 1, 0, -1, 0, dths=(0, 0, 1, 0, 0, 0, 0))]
    m = [[0, 1, 0],
         [1, 1, 1],
         [0, 0, 0]]
    stdout = (head('game.log', clean_trace=good_lines(lines)) + trace
              + players_found(['Bob', 'XXX', 'Cy']) + pass2 + NO_TIMING
              + text_report(ps, m, False, True))
    write_fixture('players-xxx-booked', ['game.log', '-debug', '-full'],
                  {'gibtal.cfg': CFG_EMPTY, 'game.log': crlf(lines)}, stdout,
                  files={'tmp.out': crlf(lines)})


def players_table_full():
    # 258 distinct first words: the table keeps the first 256 and says so
    # once; an ignored name is no killer or victim; slot 256 is booked.
    names = ['p%d' % i for i in range(1, 257)]
    lines = names + ['q1 was nailed by p1',
                     'q2 died',
                     'p2 was nailed by q1',
                     'p256 was nailed by p3']
    ps = []
    for n in names:
        if n == 'p1':
            ps.append(P(n, 1, 0, 0, 1, 100, kills=(0, 0, 1, 0, 0, 0, 0)))
        elif n == 'p3':
            ps.append(P(n, 1, 0, 0, 1, 100, kills=(0, 0, 1, 0, 0, 0, 0)))
        elif n in ('p2', 'p256'):
            ps.append(P(n, 0, 1, 0, -1, 0, dths=(0, 0, 1, 0, 0, 0, 0)))
        else:
            ps.append(P(n, 0, 0, 0, 0, 0))
    m = zero_matrix(256)
    m[2][255] = 1          # p3 fragged p256
    stdout = (head('game.log') + crlf_lines(TABLE_FULL) + players_found(names)
              + NO_TIMING + text_report(ps, m, False, False))
    write_fixture('players-table-full', ['game.log'],
                  {'gibtal.cfg': CFG_EMPTY, 'game.log': crlf(lines)}, stdout,
                  files={'tmp.out': crlf(lines)})


def players_table_full_debug():
    # The same limit under -debug: "Searching range 1 to 257", comparisons
    # up to slot 256, the table-full line once in place of "New Player: ".
    names = ['p%d' % i for i in range(1, 257)]
    lines = names + ['q1', 'q2', 'p5']
    b = bytearray()  # grows in place: the trace runs to megabytes
    # player 1 is stored by the lookup itself
    b += crlf_lines('Player: p1 added! -> 0', 'For player: p1',
                    '1 Comparing:p1: with :p1: <- MATCH', '1')
    b += b'p1 XXX XXX XXX XXX XXX XXX XXX '
    for k in range(2, 257):
        b += crlf_lines('Searching range 1 to %d' % k, 'For player: p%d' % k)
        for i in range(1, k):
            b += crlf_lines('%d Comparing:p%d: with :p%d: <- NO' % (i, k, i))
        b += crlf_lines('%d Comparing:p%d: with :XXX: <- NO' % (k, k), '',
                        str(k), 'New Player: p%d' % k)
        b += as_bytes(''.join(x + ' ' for x in (names[:k] + ['XXX'] * 8)[:8]))
    slots = b'p1 p2 p3 p4 p5 p6 p7 p8 '
    for n, q in ((257, 'q1'), (258, 'q2')):
        b += crlf_lines('Searching range 1 to 257', 'For player: ' + q)
        for i in range(1, 257):
            b += crlf_lines('%d Comparing:%s: with :p%d: <- NO' % (i, q, i))
        b += crlf_lines('', str(n))
        if q == 'q1':
            b += crlf_lines(TABLE_FULL)
        b += slots
    b += crlf_lines('Searching range 1 to 257', 'For player: p5')
    for i in range(1, 5):
        b += crlf_lines('%d Comparing:p5: with :p%d: <- NO' % (i, i))
    b += crlf_lines('5 Comparing:p5: with :p5: <- MATCH', '259')
    b += slots + CRLF
    b = bytes(b)
    assert b == first_pass_trace(lines)
    pass2 = crlf_lines('Before-><-', 'After-><-') * len(lines)
    ps = [P(n, 0, 0, 0, 0, 0) for n in names]
    stdout = (head('game.log', clean_trace=good_lines(lines)) + b
              + players_found(names) + pass2 + NO_TIMING
              + text_report(ps, zero_matrix(256), False, False))
    write_fixture('players-table-full-debug', ['game.log', '-debug'],
                  {'gibtal.cfg': CFG_EMPTY, 'game.log': crlf(lines)}, stdout)


def obit_kill_rows():
    # Kill rows 1 to 14 once each (each a different killer/victim pair),
    # rows 1-4 with words after the killer or ending at "by" (death only),
    # a tab or a capital in the phrase (no event), extra blanks (an event).
    lines = ['Bo was punctured by Al',                 # 1  Al>Bo N
             'Cy was nailed by Al',                    # 2  Al>Cy N
             'Al was ax-murdered by Bo',               # 3  Bo>Al A
             'Cy was telefragged by Bo',               # 4  Bo>Cy T
             "Di chewed on Bo's boomstick",            # 5  Bo>Di S
             "Ed ate 2 loads of Cy's buckshot",        # 6  Cy>Ed S
             "Al was gibbed by Cy's grenade at last",  # 7  Cy>Al R
             "Bo was gibbed by Di's rocket",           # 8  Di>Bo R
             "Cy was gibbed by Di's pipe",             # 9  Di>Cy P
             "Ed eats Di's pineapple",                 # 10 Di>Ed R
             "Al rides Ed's rocket",                   # 11 Ed>Al R
             "Bo accepts Ed's discharge now",          # 12 Ed>Bo L
             "Di accepts Ed's shaft",                  # 13 Ed>Di L
             "Ed smokes Al's pipe quietly",            # 14 Al>Ed P
             'Di was nailed by Al again',              # Di death N only
             'Ed was ax-murdered by Bo in the back',   # Ed death A only
             'Cy was telefragged by',                  # Cy death T only
             'Ed was\tnailed by Al',                   # no event
             'Al Was nailed by Bo',                    # no event
             "Bo Eats Cy's pineapple",                 # no event
             'Bo   was  nailed by    Cy   ',           # Cy>Bo N
             "Di  eats   Cy's pineapple  whole"]       # Cy>Di R
    #        axe shot nail rock light tele pipe
    ps = [P('Bo', 3, 4, 0, -1, 43, kills=(1, 1, 0, 0, 0, 1, 0), dths=(0, 0, 2, 1, 1, 0, 0)),
          P('Cy', 4, 4, 0, 0, 50, kills=(0, 1, 1, 2, 0, 0, 0), dths=(0, 0, 1, 0, 0, 2, 1)),
          P('Al', 3, 3, 0, 0, 50, kills=(0, 0, 2, 0, 0, 0, 1), dths=(1, 0, 0, 2, 0, 0, 0)),
          P('Di', 3, 4, 0, -1, 43, kills=(0, 0, 0, 2, 0, 0, 1), dths=(0, 1, 1, 1, 1, 0, 0)),
          P('Ed', 3, 4, 0, -1, 43, kills=(0, 0, 0, 1, 2, 0, 0), dths=(1, 1, 0, 1, 0, 0, 1))]
    #     Bo Cy Al Di Ed   (victims)
    m = [[0, 1, 1, 1, 0],  # Bo
         [1, 0, 1, 1, 1],  # Cy
         [1, 1, 0, 0, 1],  # Al
         [1, 1, 0, 0, 1],  # Di
         [1, 0, 1, 1, 0]]  # Ed
    stdout = (head('game.log') + players_found([p.name for p in ps])
              + NO_TIMING + text_report(ps, m, False, True))
    write_fixture('obit-kill-rows', ['game.log', '-full'],
                  {'gibtal.cfg': CFG_EMPTY, 'game.log': crlf(lines)}, stdout,
                  files={'tmp.out': crlf(lines)})


def obit_suicide_rows():
    # Suicide rows 15 to 32; under -debug only rows 15-24 print the
    # suicide trace, numbered on from the first pass; rows 29-31 need
    # exactly three words; misspelt, tabbed or punctuated phrases miss.
    rows = [('Cy was spiked twice', None),
            ('Al discharges into the water', 'discharges into the water'),
            ('Al tries to put the pin back in', 'tries to put the'),
            ('Al becomes bored with life', 'becomes bored with life'),
            ('Al checks if his weapon is loaded', 'checks if his weapon'),
            ('Al   sleeps  with the    fishes  ', 'sleeps with the fishes'),
            ('Al gulped a load of slime', 'gulped a load of'),
            ("Al can't exist on slime", "can't exist on slime"),
            ('Al turned into hot slag', 'turned into hot slag'),
            ('Al fell to his death', 'fell to his death'),
            ('Al blows himself to bits', 'blows himself to bits'),
            ('Bo sucks it down', None),
            ('Bo burst into flames', None),
            ('Bo burst into flames again', None),
            ('Bo ate a lavaball', None),
            ('Bo tried to leave', None),
            ('Bo blew up', None),
            ('Bo was squished', None),
            ('Bo was spiked', None),
            ('Bo died', None),
            ('Bo died laughing', None),
            ('Cy blew up again', None),
            ('Cy was squished flat', None),
            ('Cy Died', None),
            ('Cy discharges into the water.', None),
            ('Cy fell\tto his death', None),
            ('Al was nailed by Cy', None)]
    lines = [r[0] for r in rows]
    n = len(lines)
    pass2 = b''
    for k, (line, phrase) in enumerate(rows, 1):
        pass2 += key_trace(line)
        if phrase:
            pass2 += crlf_lines('%d: Suicide: Al ->%s<-' % (n + k, phrase))
    assert n == 27 and pass2.count(b'Suicide') == 10
    assert b'29: Suicide: Al ->discharges into the water<-' in pass2
    assert b'38: Suicide: Al ->blows himself to bits<-' in pass2
    ps = [P('Cy', 1, 0, 0, 1, 100, kills=(0, 0, 1, 0, 0, 0, 0)),
          P('Al', -10, 1, 10, -11, 111, dths=(0, 0, 1, 0, 0, 0, 0)),
          P('Bo', -10, 0, 10, -10, 100)]
    m = [[0, 1, 0],
         [0, 10, 0],
         [0, 0, 10]]
    stdout = (head('game.log', clean_trace=good_lines(lines))
              + first_pass_trace(lines) + players_found(['Cy', 'Al', 'Bo'])
              + pass2 + NO_TIMING + text_report(ps, m, False, False))
    write_fixture('obit-suicide-rows', ['game.log', '-debug'],
                  {'gibtal.cfg': CFG_EMPTY, 'game.log': crlf(lines)}, stdout,
                  files={'tmp.out': crlf(lines)})


def timing_readings():
    # Readings in every number form: sign, leading zeros, $hex in either
    # case, $FFFFFFFF = -1, -$FFFFFFFF = 1, 32768 and 64-bit game times,
    # too big or malformed readings and a word after the reading.
    lines = ['Al joined at +30',
             'Bo joined at $1f',
             'Cy joined at $FFFFFFFF',
             'Di joined at -5',
             'Ed joined at 2147483647',
             'Fy joined at 1.5',                 # Error 1
             'Fy joined at 0x1F',                # Error 1
             'Fy joined at +$3c',
             'Fy joined at 45 now',              # Error 1
             'Bo was nailed by Al',
             'Al Joined at 40',                  # not a join line
             'Al joined at',                     # neither form
             'Cy was nailed by Al',
             'Ed joined at 2147483648',          # Error 1
             'Ed joined at -2147483648',         # Error 1
             'Di was nailed by Al',
             'Al was nailed by Bo',
             'Ed was nailed by Cy',
             'Fy was nailed by Di',
             'Gy was nailed by Ed',
             'Al was nailed by Fy',
             'Bo was nailed by Fy',
             'Fy was nailed by Gy',
             'Fy left at $',                     # Error 2
             'Fy left at +',                     # Error 2
             'Fy left at $G1',                   # Error 2
             'Ed left at $100000000',            # Error 2
             'Ed left at -$80000000',
             'Di left at 32768',
             'Cy left at -$FFFFFFFF',
             'Bo   left  at   $000000012B  ',
             'Al Left at 999',                   # not a leave line
             'Al left at 0430']
    msgs = crlf_lines(*(['Error: Getting Timing 1'] * 5 + ['Error: Getting Timing 2'] * 4))
    N = (0, 0, 1, 0, 0, 0, 0)
    # joined / left: Al 30/430, Bo 31/299, Cy -1/1, Di -5/32768,
    # Ed 2147483647/-2147483648, Fy 60/0, Gy 0/0
    ps = [P('Al', 3, 2, 0, 1, 60, kills=(0, 0, 3, 0, 0, 0, 0), dths=(0, 0, 2, 0, 0, 0, 0),
            gametime=400, gt='6m 40s', fpm='0.4'),
          P('Bo', 1, 2, 0, -1, 33, kills=N, dths=(0, 0, 2, 0, 0, 0, 0),
            gametime=268, gt='4m 28s', fpm='0.2'),
          P('Cy', 1, 1, 0, 0, 50, kills=N, dths=N,
            gametime=2, gt='2s', fpm='30.0'),
          P('Di', 1, 1, 0, 0, 50, kills=N, dths=N,
            gametime=32773, gt='Error: Time TOO long?', fpm='0.0'),
          P('Ed', 1, 1, 0, 0, 50, kills=N, dths=N,
            gametime=-4294967295, gt='Error: Time TOO long?', fpm='-0.0'),
          P('Fy', 2, 2, 0, 0, 50, kills=(0, 0, 2, 0, 0, 0, 0), dths=(0, 0, 2, 0, 0, 0, 0),
            gametime=-60, gt='Error: Time TOO long?', fpm='-2.0'),
          P('Gy', 1, 1, 0, 0, 50, kills=N, dths=N,
            gametime=0, gt='0s', fpm='0.0')]
    #     Al Bo Cy Di Ed Fy Gy
    m = [[0, 1, 1, 1, 0, 0, 0],
         [1, 0, 0, 0, 0, 0, 0],
         [0, 0, 0, 0, 1, 0, 0],
         [0, 0, 0, 0, 0, 1, 0],
         [0, 0, 0, 0, 0, 0, 1],
         [1, 1, 0, 0, 0, 0, 0],
         [0, 0, 0, 0, 0, 1, 0]]
    dat = dat_report(ps, True)
    assert dat.split(CRLF)[0] == b'Al,3,2,1,60,0,0,0,3,0,0,0,0,0,0,2,0,0,0,0,400, 0.4'
    assert dat.split(CRLF)[4] == b'Ed,1,1,0,50,0,0,0,1,0,0,0,0,0,0,1,0,0,0,0,-4294967295,-0.0'
    stdout = (head('game.log') + players_found([p.name for p in ps]) + msgs
              + TIMING + text_report(ps, m, True, False)
              + crlf_lines('Writing Comma-delimited Output File:- game.dat'))
    write_fixture('timing-readings', ['game.log', '-comma'],
                  {'gibtal.cfg': CFG_EMPTY, 'game.log': crlf(lines)}, stdout,
                  files={'tmp.out': crlf(lines), 'game.dat': dat})


def timing_leave_only():
    # A leave line but no join line: no timing; a bad leave reading still
    # prints its error; capital "Joined" and a line ending at "at" are no
    # join lines.
    lines = ['Al left at 300',
             'Bo was nailed by Al',
             'Al Joined at 10',
             'Al joined at',
             'Bo left at 12x']
    ps = [P('Al', 1, 0, 0, 1, 100, kills=(0, 0, 1, 0, 0, 0, 0)),
          P('Bo', 0, 1, 0, -1, 0, dths=(0, 0, 1, 0, 0, 0, 0))]
    stdout = (head('game.log') + players_found(['Al', 'Bo'])
              + crlf_lines('Error: Getting Timing 2') + NO_TIMING
              + text_report(ps, [[0, 1], [0, 0]], False, True))
    write_fixture('timing-leave-only', ['game.log', '-full'],
                  {'gibtal.cfg': CFG_EMPTY, 'game.log': crlf(lines)}, stdout,
                  files={'tmp.out': crlf(lines)})


def timing_bad_join():
    # The only join line has a word after its reading: error, JoinTime
    # stays 0, but timing is on; the full block shows Time and Frags/Min.
    lines = ['Al joined at 30 sec',
             'Al left at 90',
             'Bo was nailed by Al']
    ps = [P('Al', 1, 0, 0, 1, 100, kills=(0, 0, 1, 0, 0, 0, 0),
            gametime=90, gt='1m 30s', fpm='0.7'),
          P('Bo', 0, 1, 0, -1, 0, dths=(0, 0, 1, 0, 0, 0, 0),
            gametime=0, gt='0s', fpm='0.0')]
    stdout = (head('game.log') + players_found(['Al', 'Bo'])
              + crlf_lines('Error: Getting Timing 1') + TIMING
              + text_report(ps, [[0, 1], [0, 0]], True, True))
    write_fixture('timing-bad-join', ['game.log', '-full'],
                  {'gibtal.cfg': CFG_EMPTY, 'game.log': crlf(lines)}, stdout,
                  files={'tmp.out': crlf(lines)})


def main():
    use_root(sys.argv)
    clear_fixtures(PREFIXES)
    debug_two_lines()
    players_order_case()
    players_xxx_booked()
    players_table_full()
    players_table_full_debug()
    obit_kill_rows()
    obit_suicide_rows()
    timing_readings()
    timing_leave_only()
    timing_bad_join()


if __name__ == '__main__':
    main()
