" The Brimwold's script files: scenarios, quests and dungeon levels (.scn),
" events (.evn), trade jobs (.trd), and the search and war files: the .txt
" files with blocks or war sections in the search and wars folders of a
" data folder (the folder that holds city.txt). The other .txt files there
" are lists.
autocmd BufNewFile,BufRead *.scn,*.evn,*.trd setfiletype brimwold
" Vim has already called these text files; this overrules it.
autocmd BufNewFile,BufRead */search/*.txt,*/wars/*.txt
      \ if filereadable(expand('<afile>:p:h:h') . '/city.txt')
      \     && search('^\%(\[START\]\|\[onjoin\]\|\[onend\]\)\r\=$', 'cnw')
      \ | set filetype=brimwold | endif
