# The benchmark's peer: what one pass of a small script costs for the core of
# gibtal's work. It counts, per name, kills, deaths and suicides from the
# obituary lines of a console log, and prints one line per name:
#   name kills deaths suicides frags      (frags = kills - suicides)
# in the order in which the names first occur in an obituary.
#
# It knows the 32 classic obituary phrases by the words at their fixed places,
# as gibtal does. What it leaves out: the noise filter and tmp.out, name
# repair, players found from first words (any name in an obituary counts
# here), join and leave times, weapons, the frag matrix and the reports. It
# splits words at runs of blanks and tabs alike (awk's own splitting), where
# gibtal knows the blank only.
#
# Usage: mawk -f bench/peer.awk LOG

BEGIN {
  RS = "\r?\n"
  # Kills keyed by words 2 to 4, the killer in word 5 and last.
  split("was punctured by|was nailed by|was ax-murdered by|was telefragged by", t, "|")
  for (i in t) kill5[t[i]] = 1
  # Kills keyed by words 2 and 4, the killer's name in word 3 as "name's".
  split("eats pineapple|rides rocket|accepts discharge|accepts shaft|smokes pipe", t, "|")
  for (i in t) kill3[t[i]] = 1
  # Kills keyed by words 2 to 4 and 6, the killer in word 5 as "name's".
  split("was gibbed by grenade|was gibbed by rocket|was gibbed by pipe", t, "|")
  for (i in t) gibbed[t[i]] = 1
  # Suicides keyed by words 2 to 5, further words free.
  split("discharges into the water|tries to put the|becomes bored with life|" \
        "checks if his weapon|sleeps with the fishes|gulped a load of|" \
        "can't exist on slime|turned into hot slag|fell to his death|" \
        "blows himself to bits", t, "|")
  for (i in t) suicide4[t[i]] = 1
  # Suicides keyed by words 2 to 4: further words are free after the phrases
  # of three words; those of two words need a line of exactly three words,
  # which the key of a longer line never equals.
  split("sucks it down|burst into flames|ate a lavaball|tried to leave|" \
        "blew up|was squished|was spiked", t, "|")
  for (i in t) suicide3[t[i]] = 1
}

function name(n) {
  if (!(n in seen)) {
    seen[n] = 1
    order[++names] = n
  }
}
function kill(victim, killer) {
  name(victim)
  deaths[victim]++
  if (killer == "") return
  name(killer)
  kills[killer]++
}
function suicide(player) {
  name(player)
  suicides[player]++
}
# "name's" less its last two characters.
function owner(word) {
  return substr(word, 1, length(word) - 2)
}

NF >= 2 {
  if ($2 == "died") { suicide($1); next }
  key = NF >= 4 ? $2 " " $3 " " $4 : NF == 3 ? $2 " " $3 : $2
  if (key in kill5) {
    # Further words after the killer leave no killer: only the death counts.
    kill($1, NF == 5 ? $5 : "")
  } else if (key in suicide3) {
    suicide($1)
  } else if (NF >= 5 && (key " " $5) in suicide4) {
    suicide($1)
  } else if (NF >= 4 && ($2 " " $4) in kill3) {
    kill($1, owner($3))
  } else if (NF >= 6 && (key " " $6) in gibbed) {
    kill($1, owner($5))
  } else if (NF >= 5 && $2 == "chewed" && $3 == "on" && $5 == "boomstick") {
    kill($1, owner($4))
  } else if (NF >= 7 && key == "ate 2 loads" && $5 == "of" && $7 == "buckshot") {
    kill($1, owner($6))
  }
}

END {
  for (i = 1; i <= names; i++) {
    n = order[i]
    printf "%s %d %d %d %d\n", n, kills[n], deaths[n], suicides[n], kills[n] - suicides[n]
  }
}
